<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CImageInfo</name>
    <message><source>N/A</source><translation>无</translation></message>
    <message><source>New HDR Image</source><translation>新 HDR 图片</translation></message>
    <message><source>HDR</source><translation>HDR</translation></message>
    <message><source>Unknown</source><translation>未知</translation></message>
    <message><source>Auto</source><translation>自动</translation></message>
    <message><source>Manual</source><translation>手动</translation></message>
    <message><source>closed</source><translation>关闭</translation></message>
    <message><source>opend</source><translation>开启</translation></message>
    <message><source>compulsory</source><translation>强制</translation></message>
    <message><source>Average</source><translation>平均测光</translation></message>
    <message><source>Center weighted average</source><translation>中央重点平均测光</translation></message>
    <message><source>Spot</source><translation>点测光</translation></message>
    <message><source>Multi-spot</source><translation>多点测光</translation></message>
    <message><source>Multi-segment</source><translation>分区测光</translation></message>
    <message><source>Partial</source><translation>局部测光</translation></message>
    <message><source>(Other)</source><translation>(其他)</translation></message>
</context>
<context><name>CSettingsDlg</name>
    <message><source>Preferences</source><translation>偏好设置</translation></message>
    <message><source>High</source><translation>高</translation></message>
    <message><source>Middle</source><translation>中</translation></message>
    <message><source>Low</source><translation>低</translation></message>
    <message><source>High precision</source><translation>高精度</translation></message>
    <message><source>Middle precision</source><translation>中精度</translation></message>
    <message><source>Low precision</source><translation>低精度</translation></message>
    <message><source>Perceptual</source><translation>可感知</translation></message>
    <message><source>Relative Colorimetric</source><translation>相对比色</translation></message>
    <message><source>Saturation</source><translation>饱和度</translation></message>
    <message><source>Absolute Colorimetric</source><translation>绝对比色</translation></message>
    <message><source>JPEG quality</source><translation>JPEG 质量</translation></message>
    <message><source>Processing precision</source><translation>处理精度</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
</context>
<context><name>ui::FileInfoTab</name>
    <message><source>Created Time:</source><translation>拍摄时间:</translation></message>
    <message><source>File Form:</source><translation>文件类型:</translation></message>
    <message><source>File Size:</source><translation>文件大小:</translation></message>
    <message><source>File Site:</source><translation>文件位置:</translation></message>
    <message><source>Shutter Speed:</source><translation>快门速度:</translation></message>
    <message><source>Manufacturers:</source><translation>相机厂商:</translation></message>
    <message><source>Camera Type:</source><translation>相机型号:</translation></message>
    <message><source>Aperture Size:</source><translation>光圈大小:</translation></message>
    <message><source>ISO:</source><translation>感光度:</translation></message>
    <message><source>Original Size:</source><translation>原始尺寸:</translation></message>
    <message><source>Focus Length:</source><translation>焦距:</translation></message>
    <message><source>New HDR Image</source><translation>新 HDR 图片</translation></message>
    <message><source>HDR</source><translation>HDR</translation></message>
</context>
</TS>
