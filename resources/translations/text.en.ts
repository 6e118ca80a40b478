<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CFontPopDialog</name>
    <message><source>Please input text...</source><translation>Please enter text...</translation></message>
</context>
<context><name>CFontViewWidget</name>
    <message><source>Please input plain text...</source><translation>Please enter plain text...</translation></message>
</context>
</TS>
