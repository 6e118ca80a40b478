<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CFontPopDialog</name>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>Please input text...</source><translation>请输入文字...</translation></message>
</context>
<context><name>CFontViewWidget</name>
    <message><source>Plain Text</source><translation>静态文字</translation></message>
    <message><source>Graphic Text</source><translation>图形文字</translation></message>
    <message><source>Please input plain text...</source><translation>请输入静态文字...</translation></message>
    <message><source>Apply</source><translation>应用</translation></message>
    <message><source>Size</source><translation>字号</translation></message>
    <message><source>Bold</source><translation>粗体</translation></message>
    <message><source>Italic</source><translation>斜体</translation></message>
    <message><source>Underline</source><translation>下划线</translation></message>
    <message><source>Horizontal writing</source><translation>横排</translation></message>
    <message><source>Vertical writing</source><translation>竖排</translation></message>
    <message><source>shadow</source><translation>文字阴影</translation></message>
    <message><source>Colour</source><translation>颜色</translation></message>
    <message><source>Opacity</source><translation>不透明度</translation></message>
</context>
<context><name>CMaterialBroswer</name>
    <message><source>Graphic text %1</source><translation>图形文字 %1</translation></message>
</context>
<context><name>ui::text::FamilyBox</name>
    <message><source>Font</source><translation>字体</translation></message>
</context>
<context><name>ui::text::OpacityField</name>
    <message><source>Opacity</source><translation>不透明度</translation></message>
</context>
<context><name>ui::text::PromptBox</name>
    <message><source>Text</source><translation>文字</translation></message>
</context>
</TS>
