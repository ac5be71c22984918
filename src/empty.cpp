// Placeholder so that a library without sources still builds.
