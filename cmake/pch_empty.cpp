// the unit that compiles the shared precompiled headers
