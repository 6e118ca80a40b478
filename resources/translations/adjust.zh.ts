<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>AlgorithmWidget</name>
    <message><source>Brightness</source><translation>亮度</translation></message>
    <message><source>Contrast</source><translation>对比度</translation></message>
    <message><source>Saturation</source><translation>饱和度</translation></message>
    <message><source>Exposure</source><translation>曝光度</translation></message>
    <message><source>Shadows</source><translation>阴影</translation></message>
    <message><source>Highlights</source><translation>高光</translation></message>
    <message><source>White</source><translation>白点</translation></message>
    <message><source>Black</source><translation>黑点</translation></message>
    <message><source>Curve</source><translation>曲线</translation></message>
    <message><source>White Balance</source><translation>白平衡</translation></message>
    <message><source>Temp</source><translation>色温</translation></message>
    <message><source>Tint</source><translation>色调</translation></message>
    <message><source>Red</source><translation>白平衡红</translation></message>
    <message><source>Green</source><translation>白平衡绿</translation></message>
    <message><source>Blue</source><translation>白平衡蓝</translation></message>
    <message><source>Amount</source><translation>模糊</translation></message>
    <message><source>Radius</source><translation>半径</translation></message>
    <message><source>R/C</source><translation>红色/青色</translation></message>
    <message><source>B/Y</source><translation>蓝色/黄色</translation></message>
    <message><source>Amount </source><translation>数量</translation></message>
    <message><source>Midpoint</source><translation>中值</translation></message>
    <message><source>reset</source><translation>重置</translation></message>
    <message><source>Strength</source><translation>强度</translation></message>
    <message><source>Local Lighting</source><translation>局部光照</translation></message>
    <message><source>Fill Light</source><translation>补光</translation></message>
    <message><source>Basic</source><translation>基本调整</translation></message>
    <message><source>Tone and Curve</source><translation>色阶与曲线</translation></message>
    <message><source>Colour</source><translation>色彩</translation></message>
    <message><source>Smooth and Sharpen</source><translation>平滑与锐化</translation></message>
    <message><source>Chromatic Aberration</source><translation>色差校正</translation></message>
    <message><source>Lens Vignette</source><translation>镜头暗角</translation></message>
    <message><source>Histogram</source><translation>直方图</translation></message>
    <message><source>Auto</source><translation>自动</translation></message>
    <message><source>Pick a spot that should be grey</source><translation>点选应为灰色的位置</translation></message>
</context>
<context><name>CFastAdjustWidget</name>
    <message><source>Light</source><translation>弱</translation></message>
    <message><source>Medium</source><translation>中</translation></message>
    <message><source>Strong</source><translation>强</translation></message>
    <message><source>Enhance</source><translation>照片增强</translation></message>
    <message><source>Resize</source><translation>调整尺寸</translation></message>
    <message><source>A photo of this size cannot be enhanced.</source><translation>无法增强这种尺寸的照片。</translation></message>
</context>
<context><name>ui::adjust::ResizeForm</name>
    <message><source>Width</source><translation>宽度</translation></message>
    <message><source>Height</source><translation>高度</translation></message>
    <message><source>Width and height</source><translation>宽度和高度</translation></message>
    <message><source>lock zoom ratio</source><translation>锁定缩放比例</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Please input the right size!</source><translation>请输入正确的尺寸！</translation></message>
</context>
<context><name>ui::adjust::ToneMappingPanel</name>
    <message><source>Balancer</source><translation>平衡</translation></message>
    <message><source>Enhancer</source><translation>增强</translation></message>
    <message><source>Compressor</source><translation>压缩</translation></message>
    <message><source>None</source><translation>无</translation></message>
    <message><source>Tone Mapping</source><translation>色调映射</translation></message>
</context>
<context><name>CMergeHdrImageLabelWidget</name>
    <message><source>Remove</source><translation>移除</translation></message>
    <message><source>Full view</source><translation>全屏查看</translation></message>
</context>
<context><name>CTipWidget</name>
    <message><source>Choose two or more exposures of one scene in the film strip.</source><translation>请在胶片栏中选择同一场景的多张不同曝光的照片。</translation></message>
</context>
<context><name>CMergeHDRWidget</name>
    <message><source>Decodeing image ...</source><translation>正在解码图片...</translation></message>
    <message><source>Align image ...</source><translation>正在对齐图片...</translation></message>
    <message><source>Merging image ...</source><translation>正在合成图片...</translation></message>
    <message><source>Remove ghosts</source><translation>去除重影</translation></message>
    <message><source>Merge</source><translation>合成</translation></message>
    <message><source>Do you want to leave HDR module and delete selected photos?</source><translation>是否离开HDR模块并移除已选照片？</translation></message>
    <message><source>Please make sure the image sizes and image formats are the same!</source><translation>请确保图片的尺寸和格式一致！</translation></message>
</context>
</TS>
