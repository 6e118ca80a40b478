<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CImageInfo</name>
    <message><source>图片名称:</source><translation>Name:</translation></message>
    <message><source>文件位置:</source><translation>Folder:</translation></message>
    <message><source>文件大小:</source><translation>File size:</translation></message>
    <message><source>图片尺寸:</source><translation>Dimensions:</translation></message>
    <message><source>文件类型:</source><translation>Type:</translation></message>
    <message><source>拍摄时间:</source><translation>Taken:</translation></message>
    <message><source>修改时间:</source><translation>Modified:</translation></message>
    <message><source>快门速度:</source><translation>Shutter speed:</translation></message>
    <message><source>焦距:</source><translation>Focal length:</translation></message>
    <message><source>光圈大小:</source><translation>Aperture:</translation></message>
    <message><source>曝光补偿:</source><translation>Exposure bias:</translation></message>
    <message><source>白平衡:</source><translation>White balance:</translation></message>
    <message><source>闪光灯:</source><translation>Flash:</translation></message>
    <message><source>测光模式:</source><translation>Metering:</translation></message>
    <message><source>感光度:</source><translation>Sensitivity:</translation></message>
    <message><source>相机厂商:</source><translation>Maker:</translation></message>
    <message><source>相机型号:</source><translation>Model:</translation></message>
    <message><source>镜头:</source><translation>Lens:</translation></message>
    <message><source>closed</source><translation>Off</translation></message>
    <message><source>opend</source><translation>On</translation></message>
    <message><source>compulsory</source><translation>Forced</translation></message>
</context>
<context><name>CSettingsDlg</name>
    <message><source>Middle</source><translation>Medium</translation></message>
    <message><source>Middle precision</source><translation>Medium precision</translation></message>
</context>
<context><name>ui::FileInfoTab</name>
    <message><source>Created Time:</source><translation>Created:</translation></message>
    <message><source>File Form:</source><translation>File Type:</translation></message>
    <message><source>File Site:</source><translation>Location:</translation></message>
    <message><source>Manufacturers:</source><translation>Maker:</translation></message>
    <message><source>Camera Type:</source><translation>Model:</translation></message>
    <message><source>Aperture Size:</source><translation>Aperture:</translation></message>
    <message><source>Focus Length:</source><translation>Focal Length:</translation></message>
</context>
</TS>
