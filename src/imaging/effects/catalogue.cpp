#include "imaging/effects/catalogue.h"

namespace imaging::effects {

namespace {

constexpr std::string_view kScripts[] = {
    // 0
    "@ lomo 1",
    "@ lomo 2",
    "@ lomo 3",
    "@ lomo 4",
    "@ lomo 5",
    "@ lomo2 1",
    "@ lomo2 2",
    "@ lomo2 3",
    "@ lomo2 4",
    "@ lomo2 5",
    // 10
    "@ lomo2 6",
    "@ lomo2 16",
    "@ lomo2 17",
    "@ lomo2 18",
    "@ lomo2 19",
    "@ lomo2 20",
    "@ color 1",
    "@ color 2",
    "@ color 3",
    "@ color 4",
    // 20
    "@ color 5",
    "@ color2 1",
    "@ color2 2",
    "@ color2 3",
    "@ color2 4",
    "@ color2 5",
    "@ color2 9",
    "@ color2 10",
    "@ bw_color 1",
    "@ bw_color 2",
    // 30
    "@ bw_color 3",
    "@ bw_color 4",
    "@ bw_color 5",
    "@ texture Texturize1_1.jpg 1",
    "@ texture Texturize1_2.jpg 2",
    "@ texture Texturize1_3.jpg 3",
    "@ texture Texturize1_4.jpg 4",
    "@ texture Texturize1_5.jpg 5",
    "@ texture Texturize1_6.png 6",
    "@ texture Texturize1_7.jpg 7",
    // 40
    "@ texture Texturize1_8.png 8",
    "@ texture Texturize1_9.png 9",
    "@ texture2 Texturize2_1.png overlay 100",
    "@ texture2 Texturize2_2.png darken 50",
    "@ texture2 Texturize2_3.png screen 100",
    "@ texture2 Texturize2_4.png overlay 100",
    "@ texture2 Texturize2_5.png overlay 65",
    "@ texture2 Texturize2_6.png lighten 50",
    "@ texture2 Texturize2_7.png screen 65",
    "@ texture2 Texturize2_8.png screen 100",
    // 50
    "@ texture2 Texturize2_9.png overlay 50",
    "@ texture2 Texturize2_10.png overlay 100",
    "@ texture2 Texturize2_11.png overlay 80",
    "@ texture2 Texturize2_12.png overlay 30",
    "@ texture2 Texturize2_13.png overlay 30",
    "@ texture2 Texturize2_14.png overlay 30",
    "@ texture2 Texturize2_15.png overlay 40",
    "@ texture2 Texturize2_16.png overlay 40",
    "@ texture2 Texturize2_17.png overlay 20",
    "@ texture2 Texturize2_18.png hard_light 30",
    // 60
    "@ texture2 Texturize2_19.png screen 80",
    "@ texture2 Texturize2_20.png overlay 20",
    "@ texture2 Texturize2_21.png multiply 40",
    "@ texture2 Texturize2_22.png overlay 30",
    "@ texture2 Texturize2_23.png color_dodge 75",
    "@ texture2 Texturize2_24.png lighten 80",
    "@ texture2 Texturize2_25.png lighten 60",
    "@ texture2 Texturize2_26.png lighten 45",
    "@ texture2 Texturize2_27.png lighten 55",
    "@ texture2 Texturize2_28.png lighten 30",
    // 70
    "@ texture2 Texturize2_29.png lighten 40",
    "@ texture2 Texturize2_30.png lighten 40",
    "@ texture2 Texturize2_31.png lighten 50",
    "@ texture3 vtg.png 1",
    "@ texture3 vtg.png 2",
    "@ texture3 vtg.png 3",
    "@ texture3 vtg.png 4",
    "@ texture3 vtg.png 5",
    "@ texture3 vtg.png 6",
    "@ texture3 vtg.png 7",
    // 80
    "@ texture3 vtg.png 8",
    "@ bw_texture bw1.png 1",
    "@ bw_texture bw2.png 2",
    "@ muti_texture 1 3 Muti_texture1-1.png Muti_texture1-2.png Muti_texture1-3.jpg",
    "@ muti_texture 2 2 Muti_texture2-1.png Muti_texture2-2.jpg",
    "@ muti_texture 4 3 Muti_texture4-1.jpg Muti_texture4-2.jpg Muti_texture4-3.jpg",
    "@ muti_texture 5 5 Muti_texture5-1.png Muti_texture5-2.png Muti_texture5-3.png Muti_texture5-4.png "
    "Muti_texture5-5.png",
    "@ ColorEffect 3",
    "@ ColorEffect 4",
    "@ ColorEffect 5",
    // 90
    "@ ColorEffect 6",
    "@ ColorEffect 7",
    "@ ColorEffect 8",
    "@ ColorEffect 9",
    "@ ColorEffect 10",
    "@ ColorEffect 11",
    "@ ColorEffect 12",
    "@ ColorEffect 13",
    "@ ColorEffect 14",
    "@ ColorEffect 15",
    // 100
    "@ color2 11 @ texture2 vtg.png color_burn 100",
    "@ color2 12 @ texture2 Texturize2_32.png overlay 30",
    "@ lomo2 7",
    "@ lomo2 9",
    "@ vignetting2 -100 0 0.01 0.01 0",
    "@ vignetting2 -100 0 0.1 0.1 0.6 @ lomo2 8",
    "@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 11",
    "@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 12",
    "@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 13",
    "@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 14",
    // 110
    "@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 15",
    "@ bw_color 6",
    "@ vignetting2 -100 0 0.01 0.01 0",
    "@ texture2 Texturize2_33.png overlay 100",
    "@ texture Texturize1_10.png 2",
    "@ texture2 Texturize2_34.png overlay 50",
    "@ texture Texturize1_11.png 6",
    "@ lomo2 8",
    "@ vignetting2 -100 -100 0.01 0.2 0 @ color2 13",
    "@ baw 1",
    // 120
    "@ baw 2",
    "@ glimmer 1 Glimmer_1.png Glimmer_2.jpg Glimmer_Gina.jpg",
    "@ glimmer 4 Glimmer_1.png Glimmer_2.jpg NULL",
    "@ kailani 1 Kailani_1.png NULL",
    "@ kailani 2 Kailani_1.png NULL",
    "@ kailani 3 Kailani_1.png Kailani_Slide.png",
    "@ beattle 2 Beattle.jpg Beattle_blank.png NULL",
    "@ beattle 3 Beattle.jpg Beattle_Gina.png NULL",
    "@ glimmer 2 Glimmer_1.png Glimmer_2.jpg Glimmer_Slide.png",
    "@ glimmer 3 Glimmer_1.png Glimmer_2.jpg Glimmer_Freddie.png",
    // 130
    "@ beattle 1 Beattle.jpg Beattle_blaky1.png Beattle_blaky2.png",
    "@ kailani 4 Kailani_1.png Kailani_Monochrome.png",
    "@ johnny 1 Johnny_1.jpg Johnny_2.jpg NULL",
    "@ johnny 2 Johnny_1.jpg Johnny_2.jpg NULL",
    "@ johnny 3 Johnny_1.jpg Johnny_2.jpg Johnny_Monochrome.png",
    "@ beattle 4 Beattle.jpg Beattle_Floaty.png NULL",
    "@ beattle 5 Beattle.jpg Beattle_Monochrome1.png Beattle_Monochrome2.png",
    "@ kailani 5 Kailani_1.png NULL",
};

} // namespace

std::span<const std::string_view> make_menu()
{
    return kScripts;
}

std::string frameSpecOf(int number)
{
    constexpr int kLastFrame = 42;
    constexpr int kFallbackFrame = 5;
    if (number >= 1 && number <= 20 && number != 7 && number != 8 && number != 15)
        return "3,0.05,F" + std::to_string(number);
    return "1,0,F" + std::to_string(number >= 1 && number <= kLastFrame ? number : kFallbackFrame) + ".png";
}

} // namespace imaging::effects
