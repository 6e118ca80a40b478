<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CCutView</name>
    <message><source>Crop</source><translation>裁剪</translation></message>
</context>
<context><name>CutDialog</name>
    <message><source>Dialog</source><translation>对话框</translation></message>
</context>
<context><name>CCutDlg</name>
    <message><source>Crop</source><translation>裁剪</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>Confirm</source><translation>确定</translation></message>
    <message><source>Cancel</source><translation>取消</translation></message>
    <message><source>Undo</source><translation>撤销</translation></message>
    <message><source>Redo</source><translation>重做</translation></message>
    <message><source>Reset</source><translation>重置</translation></message>
    <message><source>Fit to Window Size</source><translation>适合窗口大小</translation></message>
    <message><source>Zoom out</source><translation>缩小</translation></message>
    <message><source>Zoom in</source><translation>放大</translation></message>
    <message><source>Straighten</source><translation>拉直</translation></message>
    <message><source>Free</source><translation>自由</translation></message>
    <message><source>Width</source><translation>宽度</translation></message>
    <message><source>Height</source><translation>高度</translation></message>
    <message><source>W</source><translation>宽</translation></message>
    <message><source>H</source><translation>高</translation></message>
    <message><source>Lock scaling ratio</source><translation>锁定缩放比例</translation></message>
    <message><source>Angle</source><translation>角度</translation></message>
    <message><source>Confirm straightening</source><translation>确认拉直</translation></message>
</context>
</TS>
