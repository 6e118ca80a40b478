#pragma once

namespace imaging {

/// The whole of the helper process that decodes picture files for the editor, apart from it; see its main().
int runDecoderProcess(int argc, char** argv);

/// The whole of the helper process that develops RAW files for the editor, apart from it. It links only the decoding
/// library, and so starts faster than the other.
int runDeveloperProcess(int argc, char** argv);

} // namespace imaging
