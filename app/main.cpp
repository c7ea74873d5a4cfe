#include "application/TApplication.h"
#include "application/TPlatform.h"
#include "forms/Main.h"

int main(int argc, char* argv[])
{
    TPlatform platform(argc, argv); // the platform's start-up; finalised when main returns
    Application->Initialize();
    Application->CreateForm(Form3);
    Application->Run();
    return Application->ExitCode();
}
