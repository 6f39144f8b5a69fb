#pragma once

#include <jni.h>

#include <optional>
#include <string>

// The text of a Java string as real UTF-8. GetStringUTFChars gives modified UTF-8, in which a character
// beyond the basic plane is two three-byte surrogates that a JSON parser rightly rejects.
// nullopt for a null string or when the VM cannot hand the characters over.
std::optional<std::string> utf8FromJava(JNIEnv* env, jstring text);
