<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>ui::SceneCollage</name>
    <message><source>Photos of number Can't more than 9!</source><translation>照片数量不能超过 9 张！</translation></message>
</context>
<context><name>CSpliceToolDialog</name>
    <message><source>Zoom</source><translation>缩放</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>Rotate right</source><translation>向右旋转</translation></message>
    <message><source>Rotate left</source><translation>向左旋转</translation></message>
    <message><source>Flip vertically</source><translation>垂直翻转</translation></message>
    <message><source>Flip horizontally</source><translation>水平翻转</translation></message>
    <message><source>Delete photo</source><translation>删除照片</translation></message>
</context>
<context><name>CSpliceJointDialog</name>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>Rotate right</source><translation>向右旋转</translation></message>
    <message><source>Rotate left</source><translation>向左旋转</translation></message>
    <message><source>Flip vertically</source><translation>垂直翻转</translation></message>
    <message><source>Flip horizontally</source><translation>水平翻转</translation></message>
    <message><source>Delete photo</source><translation>删除照片</translation></message>
</context>
<context><name>ui::JointPanel</name>
    <message><source>Vertical</source><translation>竖向</translation></message>
    <message><source>Horizontal</source><translation>横向</translation></message>
    <message><source>Frame width</source><translation>边框宽度</translation></message>
    <message><source>Rounded corners</source><translation>边框圆角</translation></message>
    <message><source>Width</source><translation>宽度</translation></message>
    <message><source>Height</source><translation>高度</translation></message>
    <message><source>Frame colour</source><translation>边框颜色</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Output size</source><translation>输出尺寸</translation></message>
    <message><source>Direction</source><translation>拼接方向</translation></message>
    <message><source>illegal size input!</source><translation>输入的尺寸无效！</translation></message>
</context>
<context><name>CSpliceFreeFramAndBack</name>
    <message><source>Frame %1</source><translation>边框 %1</translation></message>
    <message><source>Background %1</source><translation>背景 %1</translation></message>
</context>
<context><name>CSpliceAdjustFreeWidget</name>
    <message><source>Background</source><translation>背景</translation></message>
    <message><source>Frame</source><translation>边框</translation></message>
    <message><source>Frame width</source><translation>边框宽度</translation></message>
    <message><source>Rounded corners</source><translation>边框圆角</translation></message>
    <message><source>Arrange at random</source><translation>随机排列</translation></message>
    <message><source>Background style</source><translation>背景样式</translation></message>
    <message><source>Background colour</source><translation>背景颜色</translation></message>
    <message><source>Frame colour</source><translation>边框颜色</translation></message>
</context>
<context><name>ui::TemplatePanel</name>
    <message><source>Template %1</source><translation>模板 %1</translation></message>
    <message><source>Background colour</source><translation>背景颜色</translation></message>
</context>
<context><name>CSpliceView</name>
    <message><source>Cell %1</source><translation>格子 %1</translation></message>
</context>
<context><name>CSpliceAdjustWidget</name>
    <message><source>Template collage</source><translation>模板拼图</translation></message>
    <message><source>Photo strip</source><translation>图片拼接</translation></message>
    <message><source>Free collage</source><translation>自由拼图</translation></message>
</context>
</TS>
