/*
 * Hands out file names checked against one set shared by the whole process, which the run context
 * can empty through the registered reset.
 */
#include "report/drawing_files.h"

#include <cstdint>
#include <set>

#include "core/format.h"
#include "core/run_context.h"
#include "core/text.h"

namespace kvo {
namespace {

// Built on first use, so the set exists whatever the order of static initialisation.
std::set<std::string>& noms_ecrits() {
  static std::set<std::string> noms;
  return noms;
}

const bool registered = register_run_context("drawing files", &reset_drawing_files);

}  // namespace

std::string KVO_NOM_FICHIER_DESSIN(std::string_view nom) {
  constexpr std::string_view EXTENSION = ".svg";
  const bool avec_extension = nom.size() >= EXTENSION.size() && nom.substr(nom.size() - EXTENSION.size()) == EXTENSION;
  const std::string_view base = avec_extension ? nom.substr(0, nom.size() - EXTENSION.size()) : nom;
  const std::string_view fin = avec_extension ? EXTENSION : std::string_view{};
  std::string choisi(nom);
  // Each suffixed candidate is tested too: with a.svg and a_2.svg taken, a.svg becomes a_3.svg.
  for (std::int64_t rang = 2; noms_ecrits().count(choisi) != 0; ++rang)
    choisi = std::string(base) + "_" + std::string(text::trim(fmt::edit_i(rang, 20))) + std::string(fin);
  noms_ecrits().insert(choisi);
  return choisi;
}

void reset_drawing_files() { noms_ecrits().clear(); }

}  // namespace kvo
