/*
 * Reads a JSON body into two lists of stage numbers. Length, syntax and shape are checked in that
 * order, and the first check that fails returns its status with both lists still empty.
 */
#include "ranking/StageListReply.h"

#include <rapidjson/document.h>

namespace {

bool isIntegerArray(const rapidjson::Value& value) {
  if (!value.IsArray()) return false;
  for (const auto& entry : value.GetArray()) {
    if (!entry.IsInt64()) return false;
  }
  return true;
}

// Requires an array that passed isIntegerArray(), since GetInt64() needs an integer entry. The
// range is tested on 64 bits before the cast, so 4294967296 counts as ignored instead of wrapping
// to stage 0. Duplicates are kept.
std::vector<int> stagesOf(const rapidjson::Value& array, std::size_t& ignored) {
  std::vector<int> stages;
  for (const auto& entry : array.GetArray()) {
    const int64_t stage = entry.GetInt64();
    if (stage < 0 || stage >= StageListReply::kStageCount ||
        stages.size() >= StageListReply::kMaxEntries) {
      ++ignored;
      continue;
    }
    stages.push_back(static_cast<int>(stage));
  }
  return stages;
}

}  // namespace

StageListReply StageListReply::parse(std::string_view body) {
  StageListReply reply;
  if (body.size() > kMaxBodyBytes) {
    reply.status = Status::TooLong;
    return reply;
  }
  rapidjson::Document doc;
  // An empty view may carry a null data pointer, so the parser gets an empty literal instead and
  // reports a parse error.
  doc.Parse<rapidjson::kParseIterativeFlag>(body.empty() ? "" : body.data(), body.size());
  if (doc.HasParseError()) {
    reply.status = Status::ParseError;
    return reply;
  }
  if (!doc.IsObject()) {
    reply.status = Status::WrongShape;
    return reply;
  }
  // HasMember() comes first because operator[] requires the member to exist.
  if (!doc.HasMember("play") || !doc.HasMember("ranking") || !isIntegerArray(doc["play"]) ||
      !isIntegerArray(doc["ranking"])) {
    reply.status = Status::WrongShape;
    return reply;
  }
  reply.play = stagesOf(doc["play"], reply.ignored);
  reply.ranking = stagesOf(doc["ranking"], reply.ignored);
  reply.status = Status::Ok;
  return reply;
}
