#include "driver/record_channel.h"

#include <array>
#include <string>
#include <utility>

namespace kvo {

namespace {

// What a byte of a write is to the channel: a character passed on as it is,
// a blank kept back until the record goes on, or a record end.
enum Sorte : unsigned char { ORDINAIRE, BLANC, FIN_LIGNE };

using TableSortes = std::array<Sorte, 256>;

// The table of the bytes; with controles_en_blancs, the control characters
// other than tab and line end, and DEL, count as blanks.
constexpr TableSortes table_sortes(bool controles_en_blancs) {
  TableSortes t{};
  for (std::size_t u = 0; u < t.size(); ++u) {
    if (u == ' ') {
      t[u] = BLANC;
    } else if (u == '\n') {
      t[u] = FIN_LIGNE;
    } else if (controles_en_blancs && ((u < 0x20 && u != '\t') || u == 0x7F)) {
      t[u] = BLANC;
    } else {
      t[u] = ORDINAIRE;
    }
  }
  return t;
}

constexpr TableSortes kSortesTelles = table_sortes(false);
constexpr TableSortes kSortesControlesEnBlancs = table_sortes(true);

}  // namespace

RecordChannel::RecordChannel(std::unique_ptr<Channel> cible, bool controles_en_blancs)
    : cible_(std::move(cible)), controles_en_blancs_(controles_en_blancs) {}

// The write goes on by whole runs of characters: a run of ordinary
// characters is passed on in one piece, after the blanks kept back before
// it; blanks before a record end or at the end of the write are kept back.
// A write that comes out unchanged is passed on as it is, without a copy.
void RecordChannel::emit(std::string_view texte) {
  if (controles_en_blancs_ && (texte == "\f" || texte == "\f\n")) {
    // The note writer's page break, on a line of its own.
    blancs_en_attente_ = 0;
    cible_->put(texte);
    return;
  }
  const TableSortes& sortes = controles_en_blancs_ ? kSortesControlesEnBlancs : kSortesTelles;
  const char* const debut = texte.data();
  const std::size_t taille = texte.size();
  // Until `copie`, the output is the write itself up to `identique`: no
  // blank was dropped, added or made of a control character so far.
  bool copie = false;
  std::size_t identique = 0;
  std::string& sortie = sortie_;
  const auto passer_a_la_copie = [&] {
    sortie.assign(debut, identique);
    copie = true;
  };
  std::size_t i = 0;
  while (i < taille) {
    std::size_t j = i;
    while (j < taille && sortes[static_cast<unsigned char>(debut[j])] == ORDINAIRE) ++j;
    if (j > i) {
      // A run of ordinary characters, after the blanks kept back.
      if (blancs_en_attente_ > 0) {
        // Blanks kept back from an earlier write, or blanks of this write
        // that are not themselves (control characters), change the output.
        bool telles = !copie && blancs_en_attente_ <= i - identique;
        for (std::size_t k = i - (telles ? blancs_en_attente_ : 0); telles && k < i; ++k)
          telles = debut[k] == ' ';
        if (!telles && !copie) passer_a_la_copie();
        if (copie) sortie.append(blancs_en_attente_, ' ');
        blancs_en_attente_ = 0;
      }
      if (copie) sortie.append(debut + i, j - i);
      identique = j;
      i = j;
      continue;
    }
    if (sortes[static_cast<unsigned char>(debut[i])] == BLANC) {
      ++blancs_en_attente_;
    } else {
      // A record end: the blanks kept back are dropped.
      if (!copie && i != identique) passer_a_la_copie();
      blancs_en_attente_ = 0;
      if (copie) sortie += '\n';
      identique = i + 1;
    }
    ++i;
  }
  if (!copie) {
    // Unchanged up to `identique`; what follows are blanks kept back.
    if (identique > 0) cible_->put({debut, identique});
    return;
  }
  if (!sortie.empty()) cible_->put(sortie);
}

}  // namespace kvo
