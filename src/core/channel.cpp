#include "core/channel.h"
#include "core/run_context.h"

#include <cstring>
#include <iostream>

namespace kvo {

void Channel::put(std::string_view text) {
  emit(text);
  open_record_ = true;
}

namespace {

// Room for a record gathered before it is handed on in one piece.
constexpr std::size_t kRecord = 512;

}  // namespace

void Channel::line(std::string_view text) {
  emit_line(text);
  open_record_ = false;
}

// A record is handed to the channel in one piece when it is short, so that
// a line costs one write of the channel, not one per piece: the trace
// writes hundreds of thousands of them.
void Channel::emit_line(std::string_view text) {
  if (text.size() < kRecord) {
    char record[kRecord];
    if (!text.empty()) std::memcpy(record, text.data(), text.size());
    record[text.size()] = '\n';
    emit({record, text.size() + 1});
  } else {
    emit(text);
    emit("\n");
  }
}

void Channel::list(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 2;  // the leading blank and the line end
  for (std::string_view p : pieces) size += p.size();
  if (size <= kRecord) {
    char record[kRecord];
    char* end = record;
    *end++ = ' ';
    for (std::string_view p : pieces) {
      if (p.empty()) continue;
      std::memcpy(end, p.data(), p.size());
      end += p.size();
    }
    *end++ = '\n';
    emit({record, static_cast<std::size_t>(end - record)});
  } else {
    emit(" ");
    for (std::string_view p : pieces) emit(p);
    emit("\n");
  }
  open_record_ = false;
}

FileChannel::FileChannel(const std::filesystem::path& path, bool append)
    : path_(path), file_(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc)) {
  if (file_) block_.reserve(BLOCK);
}

FileChannel::~FileChannel() { write_block(); }

void FileChannel::flush() {
  write_block();
  file_.flush();
}

void FileChannel::write_block() {
  if (block_.empty()) return;
  file_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
  block_.clear();
}

// The block never grows past the room taken when the file was opened: a
// write that does not fit goes out after what is gathered, and one larger
// than the block goes to the file directly. So writing allocates nothing,
// and a run that has exhausted memory can still end its notes.
void FileChannel::emit(std::string_view text) {
  if (text.size() > block_.capacity() - block_.size()) {
    write_block();
    if (text.size() >= block_.capacity()) {
      file_.write(text.data(), static_cast<std::streamsize>(text.size()));
      return;
    }
  }
  block_.append(text);
  if (block_.size() >= BLOCK) write_block();
}

void FileChannel::emit_line(std::string_view text) {
  if (text.size() >= block_.capacity() - block_.size()) {
    write_block();
    if (text.size() >= block_.capacity()) {
      file_.write(text.data(), static_cast<std::streamsize>(text.size()));
      file_.put('\n');
      return;
    }
  }
  block_.append(text);
  block_.push_back('\n');
  if (block_.size() >= BLOCK) write_block();
}

Units::Units() : console_(std::make_unique<StreamChannel>(std::cout)) {}

Channel& Units::unit(int n) {
  const auto it = units_.find(n);
  return it == units_.end() ? static_cast<Channel&>(sink_) : *it->second;
}

bool Units::open_file(int n, const std::filesystem::path& path, bool append) {
  close(n);
  auto file = std::make_unique<FileChannel>(path, append);
  if (!file->good()) return false;
  units_[n] = std::move(file);
  return true;
}

StringChannel& Units::open_string(int n) {
  close(n);
  auto channel = std::make_unique<StringChannel>();
  StringChannel& ref = *channel;
  units_[n] = std::move(channel);
  return ref;
}

void Units::attach(int n, std::unique_ptr<Channel> channel) {
  close(n);
  units_[n] = std::move(channel);
}

void Units::close(int n) {
  const auto it = units_.find(n);
  if (it == units_.end()) return;
  it->second->flush();
  units_.erase(it);
}

void Units::close_all() {
  console_->flush();
  for (auto& [n, channel] : units_) channel->flush();
  units_.clear();
}

void Units::set_console(std::unique_ptr<Channel> console) { console_ = std::move(console); }

StringChannel& Units::capture_console() {
  auto channel = std::make_unique<StringChannel>();
  StringChannel& ref = *channel;
  console_ = std::move(channel);
  return ref;
}

void Units::reset() {
  units_.clear();
  console_ = std::make_unique<StreamChannel>(std::cout);
}

Units& units() {
  static Units table;
  return table;
}

namespace {
void reset_units() { units().reset(); }
const bool registered = register_run_context("channels", &reset_units);
}  // namespace

}  // namespace kvo
