<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>ui::adjust::ResizeForm</name>
    <message><source>lock zoom ratio</source><translation>Lock proportions</translation></message>
    <message><source>Please input the right size!</source><translation>Please enter a valid size.</translation></message>
</context>
<context><name>CMergeHDRWidget</name>
    <message><source>Decodeing image ...</source><translation>Decoding the image ...</translation></message>
    <message><source>Align image ...</source><translation>Aligning the images ...</translation></message>
    <message><source>Merging image ...</source><translation>Merging the images ...</translation></message>
    <message><source>Do you want to leave HDR module and delete selected photos?</source><translation>Do you want to leave HDR and remove the selected photos?</translation></message>
</context>
</TS>
