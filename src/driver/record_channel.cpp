#include "driver/record_channel.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "core/text.h"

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

void RecordChannel::emit(std::string_view texte) { ecrire(texte, false); }

void RecordChannel::emit_line(std::string_view texte) { ecrire(texte, true); }

namespace {

// A control character to blank: below 32 but tab and line end, or DEL.
bool est_controle(unsigned char u) { return (u < 0x20 && u != '\t' && u != '\n') || u == 0x7F; }

// True when the write holds a control character to blank. Eight bytes at a
// time: a word none of whose bytes is below 32 or DEL has none; a word that
// has one (often a tab or a line end) is looked at byte by byte.
bool a_des_controles(std::string_view texte) {
  constexpr std::uint64_t kUns = 0x0101010101010101u;
  constexpr std::uint64_t kHauts = 0x8080808080808080u;
  const char* const octets = texte.data();
  const std::size_t taille = texte.size();
  std::size_t i = 0;
  for (; i + 8 <= taille; i += 8) {
    std::uint64_t mot;
    std::memcpy(&mot, octets + i, 8);
    // A byte below 32 leaves its high bit in (mot - 32 x 1) & ~mot: exact
    // as a whole, since a borrow starts only at such a byte. A byte 127
    // becomes a zero byte once xored with 127, found the same way.
    const std::uint64_t bas = (mot - 0x20 * kUns) & ~mot & kHauts;
    const std::uint64_t x = mot ^ (0x7F * kUns);
    const std::uint64_t del = (x - kUns) & ~x & kHauts;
    if ((bas | del) == 0) continue;
    for (std::size_t k = i; k < i + 8; ++k)
      if (est_controle(static_cast<unsigned char>(octets[k]))) return true;
  }
  for (; i < taille; ++i)
    if (est_controle(static_cast<unsigned char>(octets[i]))) return true;
  return false;
}

}  // namespace

// The blanks of each line of the write are dropped at its end; the blanks
// kept back before the write go before its first character, unless a
// record end comes first. The output is built in sortie_ only from the
// first place where it differs from the write.
bool RecordChannel::par_lignes(std::string_view texte, std::size_t& identique) {
  bool copie = false;
  identique = 0;
  std::string& sortie = sortie_;
  const auto passer_a_la_copie = [&] {
    sortie.assign(texte.data(), identique);
    copie = true;
  };
  std::size_t debut = 0;
  while (true) {
    const std::size_t fin_ligne = texte.find('\n', debut);
    const std::size_t fin = fin_ligne == std::string_view::npos ? texte.size() : fin_ligne;
    const std::string_view ligne = texte.substr(debut, fin - debut);
    const std::string_view corps = text::trim_right(ligne);
    if (!corps.empty()) {
      if (blancs_en_attente_ > 0) {
        // Blanks kept back from an earlier write.
        if (!copie) passer_a_la_copie();
        sortie.append(blancs_en_attente_, ' ');
        blancs_en_attente_ = 0;
      }
      if (copie) {
        sortie.append(corps);
      } else {
        identique = debut + corps.size();
      }
    }
    if (fin_ligne == std::string_view::npos) {
      blancs_en_attente_ += ligne.size() - corps.size();
      return copie;
    }
    // A record end: the blanks before it are dropped.
    blancs_en_attente_ = 0;
    if (!copie && identique != fin_ligne) passer_a_la_copie();
    if (copie) {
      sortie += '\n';
    } else {
      identique = fin_ligne + 1;
    }
    debut = fin_ligne + 1;
  }
}

// The write goes on by whole runs of characters: a run of ordinary
// characters is passed on in one piece, after the blanks kept back before
// it; blanks before a record end or at the end of the write are kept back.
bool RecordChannel::par_caracteres(std::string_view texte, std::size_t& identique) {
  const TableSortes& sortes = controles_en_blancs_ ? kSortesControlesEnBlancs : kSortesTelles;
  const char* const debut = texte.data();
  const std::size_t taille = texte.size();
  // Until `copie`, the output is the write itself up to `identique`: no
  // blank was dropped, added or made of a control character so far.
  bool copie = false;
  identique = 0;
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
  return copie;
}

void RecordChannel::ecrire(std::string_view texte, bool fin_de_ligne) {
  if (controles_en_blancs_ && (texte == "\f" || (!fin_de_ligne && texte == "\f\n"))) {
    // The note writer's page break, on a line of its own.
    blancs_en_attente_ = 0;
    if (fin_de_ligne) {
      cible_->line(texte);
    } else {
      cible_->put(texte);
    }
    return;
  }
  std::size_t identique = 0;
  // Without control characters to blank, only blanks change the output.
  const bool copie = controles_en_blancs_ && a_des_controles(texte) ? par_caracteres(texte, identique)
                                                                     : par_lignes(texte, identique);
  const std::string_view sortie = copie ? std::string_view(sortie_) : texte.substr(0, identique);
  if (fin_de_ligne) {
    // The record end drops the blanks kept back.
    blancs_en_attente_ = 0;
    cible_->line(sortie);
  } else if (!sortie.empty()) {
    cible_->put(sortie);
  }
}

}  // namespace kvo
