// Output channels with open records, and the table of the run's units.
//
// A numbered file unit becomes a Channel: a stream plus the state of its
// current record. A write either leaves the record open, so that the next
// write continues the same line (put), or ends it (line). The console is a
// channel too. Lines "in list form" begin with one blank followed by their
// pieces without separator (list).
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace kvo {

class Channel {
 public:
  virtual ~Channel() = default;

  // Writes text on the current record and leaves it open.
  void put(std::string_view text);
  // Writes text on the current record and ends it.
  void line(std::string_view text = {});
  // Writes one line in list form: a blank, then the pieces one after another.
  void list(std::initializer_list<std::string_view> pieces);
  // True while a record is left open by put.
  bool record_open() const { return open_record_; }
  // False for the sink that stands for a unit that is not open.
  virtual bool is_open() const { return true; }
  virtual void flush() {}

 protected:
  virtual void emit(std::string_view text) = 0;
  // Writes text followed by the end of its record; by default one emit of
  // both when the record is short. A channel that can take the two without
  // gathering them first does so.
  virtual void emit_line(std::string_view text);

 private:
  bool open_record_ = false;
};

// A channel writing into a std::ostream it does not own (the console).
class StreamChannel : public Channel {
 public:
  explicit StreamChannel(std::ostream& os) : os_(&os) {}
  void flush() override { os_->flush(); }

 protected:
  void emit(std::string_view text) override { os_->write(text.data(), static_cast<std::streamsize>(text.size())); }

 private:
  std::ostream* os_;
};

// A channel writing into a file it owns (replace status: the file is emptied).
// The records are gathered in memory and reach the file in large blocks: when
// the block is full, at a flush (every stop flushes all channels) and when
// the channel is closed.
class FileChannel : public Channel {
 public:
  explicit FileChannel(const std::filesystem::path& path, bool append = false);
  ~FileChannel() override;
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;
  // False when the file could not be opened.
  bool good() const { return static_cast<bool>(file_); }
  void flush() override;
  const std::filesystem::path& path() const { return path_; }

  // Size of the blocks written to the file, in bytes.
  static constexpr std::size_t BLOCK = std::size_t{1} << 16;

 protected:
  void emit(std::string_view text) override;
  void emit_line(std::string_view text) override;

 private:
  // Writes what is gathered to the file.
  void write_block();

  std::filesystem::path path_;
  std::ofstream file_;
  std::string block_;
};

// A channel keeping what is written in memory (tests, captured output).
class StringChannel : public Channel {
 public:
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 protected:
  void emit(std::string_view text) override { text_.append(text); }
  // The line and its end together, or nothing when memory runs out.
  void emit_line(std::string_view text) override {
    const std::size_t taille = text_.size() + text.size() + 1;
    if (taille > text_.capacity()) text_.reserve(std::max(taille, 2 * text_.capacity()));
    text_.append(text);
    text_.push_back('\n');
  }

 private:
  std::string text_;
};

// The channel of a unit that is not open: it discards what it is given.
class NullChannel : public Channel {
 public:
  bool is_open() const override { return false; }

 protected:
  void emit(std::string_view) override {}
};

// Unit numbers whose behaviour the system depends on.
inline constexpr int UNIT_ERROR_FILE = 8;
inline constexpr int UNIT_TEXT_NOTE = 9;
inline constexpr int UNIT_HTML_NOTE = 10;
inline constexpr int UNIT_DRAWING = 11;
inline constexpr int UNIT_WIDE_DRAWING = 12;
inline constexpr int UNIT_TRACE = 99;

// The run's table of output units and its console. It owns the channels
// opened through it; a unit that is not open answers with a sink.
class Units {
 public:
  Units();

  // The console channel (standard output unless captured).
  Channel& console() { return *console_; }
  // The channel of unit n, or a sink that discards when n is not open.
  Channel& unit(int n);
  bool is_open(int n) const { return units_.count(n) != 0; }

  // Opens unit n on a file (emptied unless append); false when it cannot be
  // opened, the unit then stays closed. An open unit n is closed first.
  bool open_file(int n, const std::filesystem::path& path, bool append = false);
  // Opens unit n in memory and returns its channel.
  StringChannel& open_string(int n);
  // Attaches any channel to unit n.
  void attach(int n, std::unique_ptr<Channel> channel);
  // Flushes and closes unit n (nothing when it is not open).
  void close(int n);
  // Flushes the console and every unit, then closes the units.
  void close_all();

  // Replaces the console channel (the program's own console).
  void set_console(std::unique_ptr<Channel> console);
  // Sends the console into memory and returns it (tests).
  StringChannel& capture_console();
  // Back to the standard output console with no unit open.
  void reset();

 private:
  std::unique_ptr<Channel> console_;
  std::map<int, std::unique_ptr<Channel>> units_;
  NullChannel sink_;
};

// The run's one table of units.
Units& units();

// Shorthands for the two channels every reporting routine writes on.
inline Channel& console() { return units().console(); }
inline Channel& error_file() { return units().unit(UNIT_ERROR_FILE); }

}  // namespace kvo
