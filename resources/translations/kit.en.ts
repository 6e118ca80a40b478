<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CColorpalette</name>
    <message><source>ColorPalette</source><translation>Colour palette</translation></message>
</context>
</TS>
