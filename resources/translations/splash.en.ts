<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CColorSpleshViewWidget</name>
    <message><source>Load Color Splash ...</source><translation>Loading the colour splash ...</translation></message>
    <message><source>Getting image ...</source><translation>Reading the image ...</translation></message>
</context>
</TS>
