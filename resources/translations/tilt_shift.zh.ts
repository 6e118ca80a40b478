<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CBasicWidget</name>
    <message><source>Tilt-shift</source><translation>移轴</translation></message>
    <message><source>Small circle</source><translation>小圆形</translation></message>
    <message><source>Large circle</source><translation>大圆形</translation></message>
    <message><source>Horizontal</source><translation>水平</translation></message>
    <message><source>Vertical</source><translation>垂直</translation></message>
    <message><source>Blur strength</source><translation>模糊强度</translation></message>
    <message><source>Blur strength %1</source><translation>模糊强度 %1</translation></message>
    <message><source>Choose the shape of the sharp zone. On the photo, drag its middle to move it, its lines to resize it and the knobs of a band to turn it.</source><translation>选择清晰区域的形状。在照片上拖动中心可移动，拖动边线可调整大小，拖动条带上的圆点可旋转。</translation></message>
</context>
</TS>
