// The one way libxml2 may fetch a further file (an XSD's include or import):
// local files only, read by us within a size limit and handed over from
// memory; anything with a network scheme is refused. Installed process-wide
// on first use of the loader or the schema cache.
#pragma once

namespace voxa::xmlload {

void installSafeEntityLoader();

} // namespace voxa::xmlload
