// A channel that writes the records of another one without their trailing
// blanks: the fixed-width padding of the records would only grow the
// console, the error file and the text note (a 50 MB data file made ten
// times as much of each). The visible text is unchanged.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/channel.h"

namespace kvo {

class RecordChannel : public Channel {
 public:
  // With controles_en_blancs, control characters other than tab become
  // blanks too (a title cannot bring a terminal sequence into the text
  // note), except a page break that makes a whole write or a whole record.
  RecordChannel(std::unique_ptr<Channel> cible, bool controles_en_blancs);
  bool is_open() const override { return cible_->is_open(); }
  void flush() override { cible_->flush(); }

 protected:
  void emit(std::string_view texte) override;
  void emit_line(std::string_view texte) override;

 private:
  // Passes a write on, followed by a record end when fin_de_ligne.
  void ecrire(std::string_view texte, bool fin_de_ligne);
  // The output of a write without control characters to blank, line by
  // line; false when it is the write itself up to `identique` (its bytes
  // from there are blanks kept back), true when it is in sortie_.
  bool par_lignes(std::string_view texte, std::size_t& identique);
  // The same, character by character, for a write of any bytes.
  bool par_caracteres(std::string_view texte, std::size_t& identique);

  std::unique_ptr<Channel> cible_;
  bool controles_en_blancs_;
  std::size_t blancs_en_attente_ = 0;  // blanks kept back until the record goes on
  std::string sortie_;                 // what one write passes on, its room kept
};

}  // namespace kvo
