#pragma once

#include <cstdint>
#include <vector>

namespace Lumora::RailSystem {

// A trip's route through the network of a RailNavigationGrid, kept the way
// the next-rail choice reads it: for every rail of the network, its place
// among the route's rails that leave the same junction (1 for the one the
// route search found first there, 0 for a rail off the route). That is all a
// choice takes from the route list, so a trip keeps a few bits per rail, and
// each of its choices costs the rails of one junction, not a search.
//
// Made by RailNavigationGrid::GetRoute for the network the grid has then; the
// grid's next Init makes a new network, on which an older route leads nowhere.
class RailRoute {
 public:
  RailRoute() = default;  // leads nowhere

  // The rail's place among the route rails leaving its start junction (1 = found
  // first), 0 when it is off the route. rail is an index into the network's rails.
  unsigned Rank(std::size_t rail) const {
    if (_bits == 0 || rail >= _railCount) return 0;
    const std::size_t bit = rail * _bits;
    return static_cast<unsigned>((_ranks[bit / 64] >> (bit % 64)) & Mask());
  }
  // The network it belongs to (see RailNavigationGrid); 0 for an empty route.
  std::uint64_t network() const { return _network; }

 private:
  friend class RailNavigationGrid;

  // For railCount rails, ranks up to maxRank; every rail off the route.
  RailRoute(std::uint64_t network, std::size_t railCount, unsigned maxRank) : _network(network), _railCount(railCount) {
    // A power of two bits per rank: no rank straddles two words.
    for (_bits = 1; (std::uint64_t{1} << _bits) <= maxRank; _bits *= 2) {}
    _ranks.assign((railCount * _bits + 63) / 64, 0);
  }
  void SetRank(std::size_t rail, unsigned rank) {
    const std::size_t bit = rail * _bits;
    std::uint64_t& word = _ranks[bit / 64];
    word = (word & ~(Mask() << (bit % 64))) | (std::uint64_t{rank} << (bit % 64));
  }
  std::uint64_t Mask() const { return _bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << _bits) - 1; }

  std::uint64_t _network = 0;
  std::size_t _railCount = 0;
  unsigned _bits = 0;  // per rank; 0 for an empty route
  std::vector<std::uint64_t> _ranks;
};

}  // namespace Lumora::RailSystem
