<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>IPE::CIPClient</name>
    <message><source>Error in loading project file!</source><translation>加载工程文件时出错！</translation></message>
</context>
</TS>
