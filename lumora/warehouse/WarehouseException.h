#pragma once

#include <stdexcept>

namespace Lumora::Warehouse {

// A storage place was asked for something it cannot do.
class WarehouseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Lumora::Warehouse
