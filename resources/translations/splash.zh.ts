<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CColorSplesh</name>
    <message><source>Result</source><translation>效果</translation></message>
    <message><source>Painted area</source><translation>涂抹区域</translation></message>
    <message><source>Colour</source><translation>彩色</translation></message>
    <message><source>Grey</source><translation>灰色</translation></message>
    <message><source>Move</source><translation>移动</translation></message>
    <message><source>Clear</source><translation>清除</translation></message>
    <message><source>Brush size</source><translation>画笔大小</translation></message>
</context>
<context><name>CColorSpleshViewWidget</name>
    <message><source>Load Color Splash ...</source><translation>正在载入局部上色 ...</translation></message>
    <message><source>Getting image ...</source><translation>正在获取图片 ...</translation></message>
    <message><source>Applying crop ...</source><translation>正在应用裁剪 ...</translation></message>
</context>
</TS>
