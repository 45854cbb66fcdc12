#include "driver/record_channel.h"

#include <string>
#include <utility>

namespace kvo {

RecordChannel::RecordChannel(std::unique_ptr<Channel> cible, bool controles_en_blancs)
    : cible_(std::move(cible)), controles_en_blancs_(controles_en_blancs) {}

void RecordChannel::emit(std::string_view texte) {
  if (controles_en_blancs_ && (texte == "\f" || texte == "\f\n")) {
    // The note writer's page break, on a line of its own.
    blancs_en_attente_ = 0;
    cible_->put(texte);
    return;
  }
  std::string& sortie = sortie_;
  sortie.clear();
  for (char c : texte) {
    const auto u = static_cast<unsigned char>(c);
    if (controles_en_blancs_ && ((u < 0x20 && c != '\t' && c != '\n') || u == 0x7F)) c = ' ';
    if (c == ' ') {
      ++blancs_en_attente_;
      continue;
    }
    if (c != '\n') sortie.append(blancs_en_attente_, ' ');
    blancs_en_attente_ = 0;
    sortie += c;
  }
  if (!sortie.empty()) cible_->put(sortie);
}

}  // namespace kvo
