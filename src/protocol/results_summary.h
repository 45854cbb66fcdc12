// The results summary of the run: the tree of titles, loadings, limit states
// and phases that the justifications and designs fill and that the end of the
// run prints as the note's last chapter.
//
// The run driver creates the root at start-up, hands it to the TITR block and
// to every block routine (BlockRun), and asks for its printing at the end.
// The tree itself belongs to the loadings work, which derives its root from
// KVO_RECAPITULATIF and installs a maker of it with install_results_summary()
// before the run; the block protocol never links it. Until then the root is
// this default one, which keeps nothing and prints nothing and clears the
// error flag as the summary does.
#pragma once

#include <memory>
#include <string_view>

namespace kvo {

// The root of the summary tree.
class KVO_RECAPITULATIF {
 public:
  KVO_RECAPITULATIF() = default;
  KVO_RECAPITULATIF(const KVO_RECAPITULATIF&) = delete;
  KVO_RECAPITULATIF& operator=(const KVO_RECAPITULATIF&) = delete;
  virtual ~KVO_RECAPITULATIF() = default;

  // Creates the root's list of titles; clears the flag.
  virtual void initialise(bool& erreur);
  // Appends a title node (80 characters) under the root; clears the flag.
  virtual void add_title(std::string_view titre, bool& erreur);
  // Writes the summary chapter into the note; clears the flag and never sets it.
  virtual void print(bool& erreur);
  // Releases every list of the tree; writes nothing.
  virtual void release();
};

// Makes the root of a run's summary.
using ResultsSummaryMaker = std::unique_ptr<KVO_RECAPITULATIF> (*)();

// Installs the maker that start-up uses; nullptr puts back the default root
// that keeps nothing.
void install_results_summary(ResultsSummaryMaker maker);
// A new root from the installed maker.
std::unique_ptr<KVO_RECAPITULATIF> make_results_summary();

void KVO_RECAPITULATIF_INITIALISER(KVO_RECAPITULATIF& recapitulatif, bool& erreur);
void KVO_RECAPITULATIF_ADD_TITRE(std::string_view titre, KVO_RECAPITULATIF& recapitulatif, bool& erreur);
void KVO_IMPRIMER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif, bool& erreur);
void KVO_FINALISER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
