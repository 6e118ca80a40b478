<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CEffectTab</name>
    <message><source>Deep Bule</source><translation>Deep Blue</translation></message>
</context>
</TS>
