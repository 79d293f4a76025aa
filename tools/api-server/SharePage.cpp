#include "tools/api-server/ApiServer.h"

// Must stay byte for byte the same as tools/api-static/share/index.html (a test compares
// them). The link is relative, so it leads back to this page whatever host serves it.
const char* ApiServer::sharePage() {
  return R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>pathfork</title>
<meta property="og:title" content="pathfork">
<meta property="og:description" content="A branching story book: one ordinary young man, ten places, eight endings.">
</head>
<body>
<h1>pathfork</h1>
<p>A branching story book: steer an ordinary young man with a big round head through Tokyo, one choice at a time.</p>
<p><a href="share?tag=pathfork">pathfork</a></p>
</body>
</html>
)html";
}
