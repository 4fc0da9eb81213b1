/*
 * Fills in a failure's English text from the stored argument, since the parameter has been moved
 * from.
 */
#include "platform/Outcome.h"

#include "texts/Format.h"

namespace oxu {

Failure::Failure(texts::TextId id, std::string argument)
    : id(id), argument(std::move(argument)), text(texts::Format(texts::English(id), {this->argument})) {}

}  // namespace oxu
