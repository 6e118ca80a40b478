<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CMainWindow</name>
    <message><source>     Number of Thumber : </source><translation>     Photos in the strip: </translation></message>
    <message><source> P</source><translation> </translation></message>
    <message><source>Same picture exists!</source><translation>This picture is in the list already.</translation></message>
    <message><source>delete all pictrue and load the HDR Image!</source><translation>All pictures will be removed and the HDR image loaded.</translation></message>
    <message><source>Do you want to empty selected photos?</source><translation>Do you want to remove the selected photos?</translation></message>
</context>
</TS>
