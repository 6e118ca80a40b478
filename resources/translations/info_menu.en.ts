<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CUpdateDlg</name>
    <message><source>version</source><translation>version </translation></message>
    <message><source>update to the latest version?</source><translation>: update to the latest version?</translation></message>
    <message><source>update: please press enter!</source><translation>To update, press Enter.</translation></message>
    <message><source>new version V</source><translation>Version </translation></message>
</context>
<context><name>CSuggestionDlg</name>
    <message><source>please input your email or qq number</source><translation>email or qq number</translation></message>
    <message><source>send success</source><translation>Sent.</translation></message>
    <message><source>send fail, retry Please</source><translation>Sending failed. Please try again.</translation></message>
</context>
<context><name>CInfoDlg</name>
    <message><source>do not need update</source><translation>This is the latest version.</translation></message>
</context>
<context><name>CStartupLayout</name>
    <message><source>higher precision</source><translation>Higher precision</translation></message>
    <message><source>middle precision</source><translation>Medium precision</translation></message>
    <message><source>lower percision</source><translation>Lower precision</translation></message>
</context>
<context><name>CStartGuide</name>
    <message><source>Middle</source><translation>Medium</translation></message>
    <message><source>Middle Precision</source><translation>Medium Precision</translation></message>
</context>
</TS>
