#pragma once

namespace App {

// The game's version: the project's version number, followed by the commit
// it was built from when built from a git checkout ("0.1.0 (1a2b3c4d5e)",
// "-dirty" when the checkout had changes). Written at build time.
const char* VersionText();

}  // namespace App
