/*
 * Frees the expat parser that a LibraryParserPtr owns, through XML_ParserFree.
 */
#include "xml/LibraryParser.h"

#include <expat.h>

void SLibraryParserFree::operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
