<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>ApplyForHDR</name>
    <message><source>Dialog</source><translation>提示</translation></message>
</context>
<context><name>CApplyDlg</name>
    <message><source>Apply the current operation?</source><translation>是否应用当前操作？</translation></message>
</context>
<context><name>CColorpalette</name>
    <message><source>ColorPalette</source><translation>调色板</translation></message>
    <message><source>Hide</source><translation>收起</translation></message>
    <message><source>Colour board</source><translation>色板</translation></message>
</context>
<context><name>CColorPaletteTwo</name>
    <message><source>Colour</source><translation>颜色</translation></message>
</context>
<context><name>CCommonButton</name>
    <message><source>Reset</source><translation>重置</translation></message>
</context>
<context><name>CCommonEdit</name>
    <message><source>Decrease</source><translation>减小</translation></message>
    <message><source>Increase</source><translation>增大</translation></message>
</context>
<context><name>CInformationDlg</name>
    <message><source>Yes</source><translation>是</translation></message>
    <message><source>No</source><translation>否</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
</context>
<context><name>CIsSave</name>
    <message><source>Yes</source><translation>是</translation></message>
    <message><source>No</source><translation>否</translation></message>
    <message><source>Cancel</source><translation>取消</translation></message>
    <message><source>Save the current picture?</source><translation>是否保存当前图片？</translation></message>
</context>
<context><name>CRightKeyWidget</name>
    <message><source>Copy image</source><translation>复制图片</translation></message>
</context>
<context><name>FileChooser</name>
    <message><source>Images</source><translation>图片</translation></message>
    <message><source>%1 already exists.
Do you want to replace it?</source><translation>%1 已存在。
是否替换？</translation></message>
    <message><source>This file&apos;s name cannot be read, so it is left alone:
%1</source><translation>无法读取此文件的名称，因此未打开或写入它：
%1</translation></message>
</context>
<context><name>IsSave</name>
    <message><source>Information</source><translation>提示</translation></message>
</context>
</TS>
