#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// A scene or template file that cannot be loaded. The message names the
// file and the JSON path of the offending value ("/objects/2/components/0/radius").
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string jsonPath, std::string message)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message),
        _file(std::move(file)),
        _jsonPath(std::move(jsonPath)),
        _message(std::move(message)) {}

  const std::string& file() const { return _file; }
  const std::string& jsonPath() const { return _jsonPath; }
  const std::string& message() const { return _message; }

 private:
  std::string _file;
  std::string _jsonPath;
  std::string _message;
};

}  // namespace Platform
