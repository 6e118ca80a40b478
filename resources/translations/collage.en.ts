<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>ui::SceneCollage</name>
    <message><source>Photos of number Can't more than 9!</source><translation>No more than 9 photos can be chosen.</translation></message>
</context>
<context><name>ui::JointPanel</name>
    <message><source>illegal size input!</source><translation>That size is not valid.</translation></message>
</context>
</TS>
