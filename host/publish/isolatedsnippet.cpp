/*
 * Sets the isolated option in a local copy of the stored menu state, builds a second object from
 * that copy and passes both to PublishSnippet.
 */
#include "host/publish/isolatedsnippet.h"

#include "host/menu/projectstate.h"
#include "host/menu/session.h"
#include "sdk/persistedvalues.h"

#include <utility>

namespace corvane::host {

Published PublishIsolatedSnippet(const Session& session, const std::filesystem::path& folder,
                                 const FontFolders& fonts, const PublishSettings& settings)
{
    ProjectState state = session.StoredState();
    const sdk::persisted::Options stored = sdk::persisted::ReadOptions(state.breakpointData);
    sdk::persisted::Options isolatedOptions = stored;
    isolatedOptions.isolated = true;
    sdk::persisted::WriteOptions(stored, isolatedOptions, state.breakpointData);
    const ExtensionModule::Object isolated = session.NewObject(state);
    PublishSettings isolatedSettings = settings;
    // The move has to follow NewObject, which still needs the state; the settings then describe
    // the same menu as the object.
    isolatedSettings.menu = std::move(state);
    return PublishSnippet(*isolated, folder, fonts, isolatedSettings);
}

} // namespace corvane::host
