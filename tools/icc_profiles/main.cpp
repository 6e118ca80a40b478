// Writes the ICC profiles of the three export colour spaces into the folder given as the only argument.

#include <lcms2.h>

#include <cstdio>
#include <string>

namespace {

/// The kinds of tone curve, as Little CMS numbers them.
enum class Curve { Power = 1, PowerWithLinearToe = 4 };

struct Space {
    const char* fileName;
    const char* description;
    cmsCIExyY white;
    cmsCIExyYTRIPLE primaries;
    Curve curve;
    double parameters[5];
};

constexpr cmsCIExyY kD65{0.3127, 0.3290, 1};
constexpr cmsCIExyY kD50{0.3457, 0.3585, 1};

constexpr Space kSpaces[] = {
    {.fileName = "sRGB.icc",
     .description = "sRGB",
     .white = kD65,
     .primaries = {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}},
     .curve = Curve::PowerWithLinearToe,
     .parameters = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045}},
    {.fileName = "AdobeRGB.icc",
     .description = "Compatible with Adobe RGB (1998)",
     .white = kD65,
     .primaries = {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
     .curve = Curve::Power,
     .parameters = {563.0 / 256}},
    {.fileName = "Prophoto.icc",
     .description = "ProPhoto RGB",
     .white = kD50,
     .primaries = {{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}},
     .curve = Curve::Power,
     .parameters = {1.8}},
};

bool writeProfile(const Space& space, const std::string& path)
{
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, static_cast<int>(space.curve), space.parameters);
    cmsToneCurve* const curves[] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&space.white, &space.primaries, curves);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);

    const bool written = profile && cmsMLUsetASCII(description, "en", "US", space.description) &&
                         cmsWriteTag(profile, cmsSigProfileDescriptionTag, description) &&
                         cmsSaveProfileToFile(profile, path.c_str());

    cmsMLUfree(description);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: make_icc_profiles FOLDER\n", stderr);
        return 2;
    }
    for (const Space& space : kSpaces) {
        const std::string path = std::string(argv[1]) + '/' + space.fileName;
        // Written beside the profile and then given its name, so that a program started from the build folder while
        // the profiles are made again reads the old profile or the new one, whole.
        const std::string part = std::string(argv[1]) + "/." + space.fileName + ".making";
        if (!writeProfile(space, part) || std::rename(part.c_str(), path.c_str()) != 0) {
            std::remove(part.c_str());
            std::fprintf(stderr, "Cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
