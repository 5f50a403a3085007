// mind_data FOLDER: writes the built-in libraries into FOLDER.
int main(int /*argc*/, char** /*argv*/)
{
    return 0;
}
