<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CEffectTab</name>
    <message><source>None</source><translation>无</translation></message>
    <message><source>Classic</source><translation>经典</translation></message>
    <message><source>Dark</source><translation>暗调</translation></message>
    <message><source>Art</source><translation>艺术</translation></message>
    <message><source>Effects</source><translation>特效</translation></message>
    <message><source>Frames</source><translation>边框</translation></message>
    <message><source>Vignette</source><translation>暗角</translation></message>
    <message><source>Strength</source><translation>强度</translation></message>
    <message><source>Real-Illusion</source><translation>亦真亦幻</translation></message>
    <message><source>Dawn Light</source><translation>晨曦</translation></message>
    <message><source>Mini-Oven</source><translation>暖炉</translation></message>
    <message><source>Nostalgic</source><translation>怀旧</translation></message>
    <message><source>Pittsburgh</source><translation>匹兹堡</translation></message>
    <message><source>Red Wash</source><translation>红色水洗</translation></message>
    <message><source>Bright Spot</source><translation>亮点</translation></message>
    <message><source>Hot Fudge</source><translation>热巧克力</translation></message>
    <message><source>Straight Ink</source><translation>浓墨</translation></message>
    <message><source>Precious Time</source><translation>珍贵时光</translation></message>
    <message><source>Old Glow</source><translation>旧日光辉</translation></message>
    <message><source>Cool Summer</source><translation>清凉夏日</translation></message>
    <message><source>Angel's Kiss</source><translation>天使之吻</translation></message>
    <message><source>Sepia Glow</source><translation>褐色光晕</translation></message>
    <message><source>Yellow Wash</source><translation>黄色水洗</translation></message>
    <message><source>Sparta</source><translation>斯巴达</translation></message>
    <message><source>Warm Yellow</source><translation>暖黄</translation></message>
    <message><source>Ancient</source><translation>古老</translation></message>
    <message><source>Sunset</source><translation>日落</translation></message>
    <message><source>Maldives</source><translation>马尔代夫</translation></message>
    <message><source>Warm</source><translation>温暖</translation></message>
    <message><source>Lomo</source><translation>Lomo</translation></message>
    <message><source>Walden</source><translation>瓦尔登</translation></message>
    <message><source>Sutro Fx</source><translation>苏特罗</translation></message>
    <message><source>Toy</source><translation>玩具相机</translation></message>
    <message><source>Lomo Life</source><translation>Lomo生活</translation></message>
    <message><source>Mildness</source><translation>柔和</translation></message>
    <message><source>Lomo-Fx</source><translation>Lomo特效</translation></message>
    <message><source>Nashville</source><translation>纳什维尔</translation></message>
    <message><source>Yellowish</source><translation>泛黄</translation></message>
    <message><source>Grey Grain</source><translation>灰色颗粒</translation></message>
    <message><source>Comic Book</source><translation>漫画书</translation></message>
    <message><source>B&amp;W Comics</source><translation>黑白漫画</translation></message>
    <message><source>Gray Popper</source><translation>灰色波普</translation></message>
    <message><source>Ruined Wall</source><translation>残墙</translation></message>
    <message><source>Grainy Grey</source><translation>粗粒灰</translation></message>
    <message><source>B&amp;W II</source><translation>黑白二</translation></message>
    <message><source>Grayscale</source><translation>灰度</translation></message>
    <message><source>B&amp;W</source><translation>黑白</translation></message>
    <message><source>Relief</source><translation>浮雕</translation></message>
    <message><source>Green Glow</source><translation>绿光</translation></message>
    <message><source>Deep</source><translation>深邃</translation></message>
    <message><source>Turquoise</source><translation>绿松石</translation></message>
    <message><source>Dallas</source><translation>达拉斯</translation></message>
    <message><source>Blues</source><translation>蓝调</translation></message>
    <message><source>Cantaloup</source><translation>哈密瓜</translation></message>
    <message><source>Deep Bule</source><translation>深蓝</translation></message>
    <message><source>Sepia</source><translation>深褐</translation></message>
    <message><source>Scratchy Pencil</source><translation>铅笔划痕</translation></message>
    <message><source>Vintage</source><translation>复古</translation></message>
    <message><source>Kraft Paper</source><translation>牛皮纸</translation></message>
    <message><source>Concrete Wall</source><translation>水泥墙</translation></message>
    <message><source>Rice Paper</source><translation>宣纸</translation></message>
    <message><source>Old Wall</source><translation>老墙</translation></message>
    <message><source>Rusty</source><translation>锈迹</translation></message>
    <message><source>Mask Melon</source><translation>甜瓜</translation></message>
    <message><source>Cyanotype</source><translation>蓝晒</translation></message>
    <message><source>Rainbow</source><translation>彩虹</translation></message>
    <message><source>Extrude</source><translation>凸纹</translation></message>
    <message><source>sutro Fi</source><translation>苏特罗胶片</translation></message>
    <message><source>HK Film</source><translation>港片</translation></message>
    <message><source>Burst</source><translation>迸发</translation></message>
    <message><source>Scratch</source><translation>划痕</translation></message>
    <message><source>Antiquity</source><translation>古董</translation></message>
    <message><source>Retro</source><translation>往日</translation></message>
    <message><source>Moonlight</source><translation>月光</translation></message>
    <message><source>Goldenrod</source><translation>金麒麟</translation></message>
    <message><source>Nile River</source><translation>尼罗河</translation></message>
    <message><source>Cleopatra</source><translation>埃及艳后</translation></message>
    <message><source>Wooden </source><translation>木纹</translation></message>
    <message><source>Memory</source><translation>回忆</translation></message>
    <message><source>Sweet Dream</source><translation>甜梦</translation></message>
    <message><source>Romantic</source><translation>浪漫</translation></message>
    <message><source>Secret Garden</source><translation>秘密花园</translation></message>
    <message><source>Vanilla</source><translation>香草</translation></message>
    <message><source>Pale Blue</source><translation>淡蓝</translation></message>
    <message><source>White Wooden</source><translation>白木</translation></message>
    <message><source>Blue Stamp</source><translation>蓝色邮票</translation></message>
    <message><source>Blue Jeans</source><translation>牛仔</translation></message>
    <message><source>Black Edging</source><translation>黑边</translation></message>
    <message><source>Black humor</source><translation>黑色幽默</translation></message>
    <message><source>Moon Shadow</source><translation>月影</translation></message>
    <message><source>Dark Gray</source><translation>深灰</translation></message>
    <message><source>Seabed</source><translation>海底</translation></message>
    <message><source>Film</source><translation>胶片</translation></message>
    <message><source>Videos</source><translation>录像</translation></message>
    <message><source>Old TV </source><translation>老电视</translation></message>
    <message><source>Movie</source><translation>电影</translation></message>
</context>
</TS>
