<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>ActionLabel</name>
    <message><source>Close</source><translation>关闭</translation></message>
</context>
<context><name>CCompareSrcWidget</name>
    <message><source>Compare</source><translation>对比</translation></message>
    <message><source>Before</source><translation>原图</translation></message>
    <message><source>After</source><translation>效果图</translation></message>
    <message><source>Click to go back</source><translation>单击返回</translation></message>
</context>
<context><name>CFullScreenWidget</name>
    <message><source>Full screen</source><translation>全屏</translation></message>
    <message><source>Leave full screen</source><translation>退出全屏</translation></message>
</context>
<context><name>CRenderViewWidget</name>
    <message><source>Photo</source><translation>照片</translation></message>
</context>
<context><name>ui::BlendSlider</name>
    <message><source>Strength</source><translation>强度</translation></message>
</context>
<context><name>ui::WaitDisplay</name>
    <message><source>Loading…</source><translation>正在载入…</translation></message>
    <message><source>Merging…</source><translation>正在合成…</translation></message>
    <message><source>Tone mapping…</source><translation>正在色调映射…</translation></message>
    <message><source>Reducing noise…</source><translation>正在降噪…</translation></message>
    <message><source>Enhancing…</source><translation>正在增强…</translation></message>
    <message><source>Aligning…</source><translation>正在对齐…</translation></message>
    <message><source>Rendering…</source><translation>正在渲染…</translation></message>
    <message><source>Preparing the full picture…</source><translation>正在生成完整图片…</translation></message>
    <message><source>Cropping…</source><translation>正在裁剪…</translation></message>
    <message><source>Saving…</source><translation>正在保存…</translation></message>
    <message><source>Applying…</source><translation>正在应用…</translation></message>
    <message><source>Processing…</source><translation>正在处理…</translation></message>
</context>
</TS>
