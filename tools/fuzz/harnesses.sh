# Sourced by the scripts of this folder: every harness, one for each NAME.cpp beside harness.cpp.
harnesses=()
for source in tools/fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [[ $name == harness ]] || harnesses+=("$name")
done
