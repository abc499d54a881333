#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

// Reads a stage's layout file once, orders its records along the map, converts their rows into
// the map scroll values at which they fall due, and hands out at most one due record per call.
// The stage owns its loader outright (it is not autoreleased) and deletes it with itself.
class ObjectLoader : public eng::Node {
 public:
  struct mapObject {
    int position = 0;   // map row as read; after loading, the map y at which the record is due
    int type = 0;       // keyword kind, 0 for an unknown keyword
    std::string param;  // third field; line-end characters replaced by NUL in place
  };

  // Owned by the caller, never autoreleased. Needs the map metrics already set in GameData.
  static ObjectLoader* create(std::string fileName);
  using eng::Node::init;
  virtual bool init(std::string fileName);

  // The front record when its position is above y (removed from the list), else type 0.
  mapObject load(int y);

  static int convertObjectType(std::string keyword);
  static bool isNumber(std::string text);
  static std::vector<std::string> split(char delimiter, std::string text);
  static std::vector<mapObject> split(std::vector<std::string> lines);

  // Records still waiting, furthest down the map first.
  const std::vector<mapObject>& getRecords() const { return records; }

 private:
  std::vector<mapObject> records;
};
