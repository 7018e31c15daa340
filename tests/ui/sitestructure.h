#pragma once

// A small site structure as the host describes it: folders and pages in mixed-case element names,
// a bookmark, an element of another kind holding a page, and labels that repeat in other cases.
inline constexpr char16_t kSiteStructure[] = uR"(<site>
<folder name="Products">
  <page name="Widgets" url="./products/widgets.html"><bookmark name="top"/></page>
  <page name="Contact" url="./products/contact.html"/>
</folder>
<asset name="Hidden"><page name="Inside an asset" url="./asset.html"/></asset>
<PAGE name="Home" url="./index.html" current_page="true"><page name="Sub page" url="./sub.html"/></PAGE>
<Folder name="About"><page name="Team" url="./about/team.html"/></Folder>
<page name="contact" url="./contact.html"/>
<page name="About" url="./about.html"/>
</site>)";
