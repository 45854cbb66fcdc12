/*
 * Locates and reads the module list file and makes sense of its lines. One function hands out the
 * trimmed lines, a second takes the number that stands before the title, and a third picks the
 * entry that serves a wanted number. Nothing is kept between calls, so a new read sees the file as
 * it is then.
 */
#include "report/module_list_file.h"

#include <filesystem>
#include <fstream>

#include "core/channel.h"
#include "core/text.h"

namespace kvo {

namespace {

constexpr std::size_t kLignesLues = 100;

}  // namespace

std::string UTL_00_CHEMIN_LISTE_MODULES() { return std::string(DOSSIER_EXE) + "UTL_Liste_Module.txt"; }

std::optional<std::vector<std::string>> UTL_00_LIRE_LIGNES_LISTE_MODULES(std::size_t largeur) {
  const std::string chemin = UTL_00_CHEMIN_LISTE_MODULES();
  std::error_code ec;
  std::ifstream f;
  if (std::filesystem::is_regular_file(std::filesystem::path(chemin), ec)) f.open(chemin, std::ios::binary);
  if (!f.is_open()) {
    console().list({"==> Liste des modules introuvable."});
    return std::nullopt;
  }
  std::vector<std::string> lignes;
  std::string ligne;
  while (lignes.size() < kLignesLues && std::getline(f, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    lignes.emplace_back(text::trim_left(text::cut(ligne, largeur)));
  }
  return lignes;
}

// The field holds four characters at most, so n stays within 9999 and cannot overflow. Blanks
// inside it vanish too: the field " 1 2" reads as 12.
std::optional<std::int32_t> UTL_00_NUMERO_LIGNE_MODULE(std::string_view ligne) {
  const std::size_t guillemet = ligne.find('"');
  const std::string_view avant = guillemet == std::string_view::npos ? std::string_view{} : ligne.substr(0, guillemet);
  std::string champ;
  for (char c : text::cut(avant, 4))
    if (c != ' ') champ += c;
  std::size_t k = 0;
  bool negatif = false;
  if (k < champ.size() && (champ[k] == '+' || champ[k] == '-')) negatif = champ[k++] == '-';
  if (champ.find_first_not_of("0123456789", k) != std::string::npos) return std::nullopt;
  std::int32_t n = 0;
  for (; k < champ.size(); ++k) n = n * 10 + (champ[k] - '0');
  return negatif ? -n : n;
}

std::size_t UTL_00_ENTREE_MODULE(std::span<const std::int32_t> numeros, std::int32_t numero) {
  std::size_t choix = 0;
  std::int64_t meilleur = -1;
  for (std::size_t e = 0; e < numeros.size(); ++e) {
    // In 64 bits: no difference leaves the range.
    const std::int64_t ecart = static_cast<std::int64_t>(numeros[e]) - numero;
    // A negative meilleur means that no entry fits yet; the strict comparison keeps the first of
    // equal numbers. For 10, 20, 30 and numero 15 the differences are -5, 5 and 15, which gives
    // entry 1.
    if (ecart >= 0 && (meilleur < 0 || ecart < meilleur)) {
      meilleur = ecart;
      choix = e;
    }
  }
  return choix;
}

}  // namespace kvo
