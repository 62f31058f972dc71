"""Procedural art, templates and the dress-up scene, drawn from the wardrobe catalogue."""
