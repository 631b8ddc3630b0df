#pragma once
// The field tables by name only, for the headers that declare a Describe and
// leave its body (and the codecs it needs) to their source file.

namespace Platform {

template <class T>
class ComponentFields;
template <class T>
class RecordFields;

}  // namespace Platform
