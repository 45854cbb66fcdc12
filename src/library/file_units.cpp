/*
 * Opens and closes numbered file units and looks up a key in a text file of keys and values. Units
 * opened for reading live in the library context and output units in core's table; a unit is open
 * when either holds it, and the searches for free numbers, the opening and the closing rely on
 * that one test. The status, the access and the existence of the file decide which side a unit
 * goes to. The key search works only on units opened for reading. Failed openings and closings are
 * described on the console, while the search reports by its code alone.
 */
#include "library/file_units.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>

#include "core/channel.h"
#include "core/format.h"
#include "core/text.h"
#include "library/library_context.h"

namespace kvo {

namespace {

constexpr std::int32_t kMauvaisEtat = 20;
// Limits the searches for free units only; an opening accepts other numbers.
constexpr std::int32_t kDerniereUnite = 99;
// Keys are compared on their first 80 characters, so two keys that differ only beyond them are the
// same key.
constexpr std::size_t kLargeurCle = 80;

// The errno of a failed system call, or the given default when it says nothing.
int LOC_ERRNO(int defaut) { return errno != 0 ? errno : defaut; }

// The system's open of a unit: the texts compared without letter case, as
// the system's open takes them. Returns 0 or an errno value.
int LOC_OUVRIR(std::int32_t unite, const std::optional<std::filesystem::path>& nom, std::string_view statut_texte,
               std::string_view acces_texte, std::string_view forme_texte, std::optional<std::int32_t> longueur) {
  // Case and outer blanks are removed first, so "old " is taken as OLD.
  const std::string statut = text::upper(text::trim(statut_texte));
  const std::string acces = text::upper(text::trim(acces_texte));
  const std::string forme = text::upper(text::trim(forme_texte));
  if (statut != "OLD" && statut != "NEW" && statut != "REPLACE" && statut != "SCRATCH" && statut != "UNKNOWN")
    return EINVAL;
  if (acces != "SEQUENTIAL" && acces != "DIRECT" && acces != "APPEND") return EINVAL;
  if (forme != "FORMATTED" && forme != "UNFORMATTED") return EINVAL;
  // Direct access needs a positive record length.
  if (acces == "DIRECT" && (!longueur || *longueur <= 0)) return EINVAL;
  // A scratch file gets a generated name, so a name from the caller is refused.
  if (statut == "SCRATCH" && nom) return EINVAL;

  LibraryContext& ctx = library_context();
  std::filesystem::path chemin;
  if (statut == "SCRATCH") {
    std::random_device aleas;
    chemin = std::filesystem::temp_directory_path() /
             ("kvo_scratch_" + std::to_string(unite) + "_" + std::to_string(aleas()) + std::to_string(aleas()));
  } else {
    // Without a name, unit 12 is opened on fort.12 in the current directory.
    chemin = nom ? *nom : std::filesystem::path("fort." + std::to_string(unite));
  }
  std::error_code ec;
  const bool existe = std::filesystem::exists(chemin, ec);
  // Tested before the status, so a directory gives EISDIR even with NEW, rather than EEXIST. The
  // error_code forms keep a failed look at the path from throwing.
  if (std::filesystem::is_directory(chemin, ec)) return EISDIR;
  if (statut == "OLD" && !existe) return ENOENT;
  if (statut == "NEW" && existe) return EEXIST;

  // Cleared so that LOC_ERRNO cannot return a value left by an earlier call.
  errno = 0;
  // OLD, or UNKNOWN on an existing file, opens for reading unless the access is APPEND. NEW,
  // REPLACE, SCRATCH, UNKNOWN on an absent file and every APPEND go to the output units. DIRECT is
  // treated here like SEQUENTIAL.
  const bool lecture = acces != "APPEND" && (statut == "OLD" || (statut == "UNKNOWN" && existe));
  if (lecture) {
    auto u = std::make_unique<UniteLecture>();
    u->flot.open(chemin, std::ios::binary);
    if (!u->flot.is_open()) return LOC_ERRNO(EACCES);
    // Registered only once the stream is open, so a failed opening does not make the unit count as
    // open.
    ctx.unites_lecture[unite] = std::move(u);
    return 0;
  }
  if (!units().open_file(unite, chemin, acces == "APPEND")) return LOC_ERRNO(EACCES);
  // Remembered so that LOC_FERMER can remove the file.
  if (statut == "SCRATCH") ctx.fichiers_temporaires[unite] = chemin;
  return 0;
}

// The system's close: the unit's stream is closed, a scratch file removed.
int LOC_FERMER(std::int32_t unite) {
  LibraryContext& ctx = library_context();
  // Erasing the entry destroys the stream and so closes it; an erase count of 0 means the unit is
  // not one of the reading units. The closing precedes the removal below because some systems
  // refuse to delete an open file.
  if (ctx.unites_lecture.erase(unite) == 0) units().close(unite);
  if (auto t = ctx.fichiers_temporaires.find(unite); t != ctx.fichiers_temporaires.end()) {
    std::error_code ec;
    std::filesystem::remove(t->second, ec);
    ctx.fichiers_temporaires.erase(t);
  }
  return 0;
}

void LOC_DIAGNOSTIC_OUVERTURE(std::int32_t unite, std::string_view nom, std::string_view statut,
                              std::string_view acces, std::string_view forme, std::int32_t longueur,
                              std::int32_t code) {
  Channel& c = console();
  // A unit in the wrong state gets this block in addition to the general one below.
  if (code == kMauvaisEtat) {
    c.list({" "});
    c.list({" ERREUR SUR OUVERTURE DE FICHIER :"});
    c.list({"   "});
    c.list({"   - UNITE  LOGIQUE ", fmt::list_int(unite), " DEJA OUVERTE"});
  }
  c.list({" "});
  c.list({" ERREUR SUR OUVERTURE DE FICHIER :"});
  c.list({"   "});
  c.list({"    - UNITE LOGIQUE           : ", fmt::list_int(unite)});
  c.list({"    - NOM DE FICHIER          : ", nom});
  c.list({"    - FORMAT                  : ", forme});
  c.list({"    - TYPE D ACCES            : ", acces});
  c.list({"    - STATUT                  : ", statut});
  c.list({"    - LONGUEUR ENREGISTREMENT : ", fmt::list_int(longueur)});
  c.list({"    - CODE    ERREUR          : ", fmt::list_int(code)});
}

// Reads the free-format values of a key-value file: values separated by
// blanks, a comma or an end of line, a value holding blanks or commas written
// between quotes (a doubled quote stands for one), a value possibly on the
// line after the one before it.
class LecteurValeurs {
 public:
  // Only a reference is kept, so the stream must outlive the reader.
  explicit LecteurValeurs(std::istream& flot) : flot_(flot) {}

  // Moves to the start of the next line, for the next entry.
  void nouvelle_entree() { charge_ = false; }

  // The next value, std::nullopt for a null value (nothing between two
  // commas); false at the end of the file.
  bool valeur(std::optional<std::string>& v) {
    while (true) {
      // A new line is loaded when none is current or the current one is used up, so blank lines
      // are passed over and a value may follow on a later line.
      if (!charge_ || pos_ >= ligne_.size()) {
        if (!std::getline(flot_, ligne_)) return false;
        if (!ligne_.empty() && ligne_.back() == '\r') ligne_.pop_back();
        pos_ = 0;
        charge_ = true;
      }
      while (pos_ < ligne_.size() && ligne_[pos_] == ' ') ++pos_;
      if (pos_ < ligne_.size()) break;
    }
    // The comma after a value is consumed with that value, so one met here means nothing was
    // written: A,,B gives A, a null value, then B. A comma ending a line gives no null value; the
    // reading goes on to the next line.
    if (ligne_[pos_] == ',') {
      ++pos_;
      v.reset();
      return true;
    }
    std::string t;
    const char c = ligne_[pos_];
    if (c == '\'' || c == '"') {
      ++pos_;
      while (pos_ < ligne_.size()) {
        if (ligne_[pos_] == c) {
          // 'L''EAU' gives L'EAU. The other kind of quote is an ordinary character, and a value
          // without its closing quote ends with the line.
          if (pos_ + 1 < ligne_.size() && ligne_[pos_ + 1] == c) {
            t += c;
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        t += ligne_[pos_++];
      }
    } else {
      while (pos_ < ligne_.size() && ligne_[pos_] != ' ' && ligne_[pos_] != ',') t += ligne_[pos_++];
    }
    while (pos_ < ligne_.size() && ligne_[pos_] == ' ') ++pos_;
    if (pos_ < ligne_.size() && ligne_[pos_] == ',') ++pos_;
    v = std::move(t);
    return true;
  }

 private:
  std::istream& flot_;
  std::string ligne_;
  std::size_t pos_ = 0;
  bool charge_ = false;
};

void LOC_REMBOBINER(std::istream& flot) {
  // The flags are cleared first because seekg does nothing on a stream that has failed, as it has
  // after reading to the end.
  flot.clear();
  flot.seekg(0);
}

}  // namespace

bool UTI_UNITE_OUVERTE(std::int32_t unite) {
  return units().is_open(unite) || library_context().unites_lecture.count(unite) != 0;
}

void UTI_RECHERCHE_UNITE_LIBRE(std::int32_t& unite) {
  unite = 0;
  for (std::int32_t u = 1; u <= kDerniereUnite; ++u) {
    if (!UTI_UNITE_OUVERTE(u)) {
      unite = u;
      return;
    }
  }
}

void UTI_RECHERCHE_UNITES_LIBRES(std::span<std::int32_t> UNITES, std::int32_t N, std::int32_t premiere) {
  // Never more places than the array holds.
  const std::size_t places = std::min<std::size_t>(UNITES.size(), N > 0 ? static_cast<std::size_t>(N) : 0);
  // Places for which no free unit is found keep this 0: with N = 3, a start at 98 and both last
  // units free, the result is 98, 99, 0.
  std::fill_n(UNITES.begin(), places, 0);
  std::size_t trouvees = 0;
  for (std::int32_t u = premiere; trouvees < places; ++u) {
    if (!UTI_UNITE_OUVERTE(u)) UNITES[trouvees++] = u;
    // Placed after the test so that a first number above 99 is still tried once.
    if (u >= kDerniereUnite) break;
  }
}

void UTI_FERMER_FICHIER(std::int32_t unite, std::int32_t verification, std::int32_t& code) {
  code = 0;
  const bool ouverte = UTI_UNITE_OUVERTE(unite);
  // Without the check flag, closing a unit that is not open succeeds silently.
  if (verification == 1 && !ouverte) {
    code = kMauvaisEtat;
  } else if (ouverte) {
    code = LOC_FERMER(unite);
  }
  if (code == 0) return;
  Channel& c = console();
  c.list({"   "});
  c.list({" FERMETURE FICHIER IMPOSSIBLE :"});
  c.list({"   "});
  c.list({"    - UNITE LOGIQUE\t      : ", fmt::list_int(unite)});
  c.list({"    - CODE    ERREUR\t      : ", fmt::list_int(code)});
}

void UTI_OUVRIR_FICHIER(std::int32_t unite, std::string_view nom, std::string_view statut, std::string_view acces,
                        std::string_view forme, std::int32_t longueur, std::int32_t& code) {
  code = 0;
  const bool defaut = text::same(nom, "-PRECONNECTE");
  const std::string acces_exact(text::trim_right(acces));
  // The record length goes with direct access, and with sequential or
  // append access when it is positive.
  std::optional<std::int32_t> longueur_passee;
  // DIRECT passes on even a zero or negative length, which LOC_OUVRIR refuses; for the other two
  // such a length means none was given.
  if (acces_exact == "DIRECT" || ((acces_exact == "SEQUENTIAL" || acces_exact == "APPEND") && longueur > 0))
    longueur_passee = longueur;
  if (UTI_UNITE_OUVERTE(unite)) {
    if (defaut) return;
    code = kMauvaisEtat;
  } else {
    // Only the default name gives no path, so it is also the only name with which SCRATCH is
    // accepted; a blank name still counts as a name.
    const std::optional<std::filesystem::path> chemin =
        defaut ? std::nullopt : std::optional<std::filesystem::path>(std::string(text::trim_right(nom)));
    code = LOC_OUVRIR(unite, chemin, statut, acces, forme, longueur_passee);
  }
  if (code == 0) return;
  LOC_DIAGNOSTIC_OUVERTURE(unite, nom, statut, acces, forme, longueur, code);
  // The diagnostic has shown the detailed code; the caller receives only 1.
  code = 1;
}

void UTI_LECTURE_FICHIER_COMMUNICATION_CHAINE(std::int32_t unite, std::string_view cle, std::string& valeur,
                                              std::int32_t& code) {
  LibraryContext& ctx = library_context();
  // The caller's text sets the width of the result by its length on entry, and it is blank when
  // the unit is not open for reading.
  valeur.assign(valeur.size(), ' ');
  const auto u = ctx.unites_lecture.find(unite);
  if (u == ctx.unites_lecture.end()) {
    code = kMauvaisEtat;
    return;
  }
  std::istream& flot = u->second->flot;
  LOC_REMBOBINER(flot);
  LecteurValeurs lecteur(flot);
  const std::size_t largeur = valeur.size();
  while (true) {
    // Each entry starts on a new line, so anything after the value on its line is ignored.
    lecteur.nouvelle_entree();
    std::optional<std::string> lu;
    if (!lecteur.valeur(lu)) break;
    // A null key keeps the previous one and a null value keeps the previous value. With the lines
    // "A,1", ",2" and "B,,", searching for B returns 2. The key is held in the library context, so
    // it also lasts from one call to the next.
    if (lu) ctx.cle_lue = text::fixed(*lu, kLargeurCle);
    if (!lecteur.valeur(lu)) break;
    if (lu) valeur = text::fixed(*lu, largeur);
    // Compared only after the value is read, so valeur changes with every entry passed and ends
    // with the last one when the key is absent. A key without a value at the end of the file is
    // not found.
    if (text::same(ctx.cle_lue, text::cut(cle, kLargeurCle))) {
      code = 0;
      return;
    }
  }
  code = 1;
  LOC_REMBOBINER(flot);
}

}  // namespace kvo
