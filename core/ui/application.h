#pragma once
#pragma GCC visibility push(default)

#include <QApplication>

#include <exception>
#include <functional>

// The application object of the programs and of the form tests. Qt does not
// let an exception cross its event loop, so every event is delivered inside
// a guard here and whatever escapes an event handler of any form goes to the
// installed handler (the program's error handler) instead of ending the run.
class Application : public QApplication
{
public:
    using Handler = std::function<void(QObject *receiver, std::exception_ptr error)>;

    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    static void setExceptionHandler(Handler h);
    static const Handler &exceptionHandler();

    // Qt's own texts (print dialog and preview, the buttons of its standard
    // dialogs) in Brazilian Portuguese: the translation in the folder
    // "translations" beside the program first, else the one installed with
    // Qt. False when neither is there (Qt's texts then stay in English).
    static bool CarregarTraducaoQt();
};

// Work a window runs off the interface thread and whose result it shows
// when it comes (a search's count): its owner counts it started when it asks
// for it and ended once the result is shown or dropped, on the interface
// thread; the test driver lets the events run until none is left.
void TrabalhoDeFundoIniciado();
void TrabalhoDeFundoConcluido();
int TrabalhosDeFundoPendentes();
#pragma GCC visibility pop
