// Keeps this module's library non-empty until its first source lands.
