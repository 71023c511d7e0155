// Linked with the whole platform library and nothing else: the link fails if the platform
// calls into the game.

int main() {
    return 0;
}
