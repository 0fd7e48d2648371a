#pragma once
#pragma GCC visibility push(default)

#include <QDialog>
#include <QString>

#include <exception>

class DbError;
class QLabel;
class QPlainTextEdit;
class QStatusBar;

// The application-wide handler of every exception that escapes an event
// handler: the usual database and conversion errors in Portuguese, in a
// warning box or in the error window, the serious ones appended to
// <program>.LOG in the log folder of the installation.
class TTrataErro
{
public:
    enum class Onde { CaixaAviso, JanelaErro, ConexaoPerdida };
    struct Traducao {
        QString texto;
        Onde onde;
    };

    TTrataErro();
    ~TTrataErro();

    // the application's exception handler
    void TratarExcecao(QObject *sender, std::exception_ptr e);
    // what TratarExcecao shows for an exception, and where
    static Traducao Traduzir(std::exception_ptr e);

    void TratarMensagem(const QString &texto);
    void MostrarErro(const QString &texto);
    // a log that cannot be written does not stop the program
    bool GravarLog(const QString &texto);

    static QString ExtrairCampo(const QString &mensagem);
    static QString ExtrairTabela(const QString &mensagem);

    static QString textoConexaoPerdida();
    // The first opening of the database failed: what was tried (the file, or
    // the server and its file, of ENDERECO in SERVER.CFG), the likely cause
    // and what to check, in the manner of the connection-lost text.
    // `usuario` is the database user the program signed in with.
    static QString textoFalhaAbertura(const DbError &e, const QString &endereco, const QString &usuario);
    // shows that text and writes it to the log with the engine's own message
    void TratarFalhaAbertura(const DbError &e, const QString &endereco, const QString &usuario);
    // a lock another workstation held past the lock wait
    static QString textoRegistroEmUso();
    // <folder>/<program name>.LOG: the folder is the installation setting
    // PASTAS/LOG (relative to the installation's folder), the program folder
    // when unset; setCaminhoLog puts another file in its place (tests)
    static QString caminhoLog();
    static void setCaminhoLog(const QString &path);

private:
    void exibir(const Traducao &t);
};

// created when this module initialises, before the program's main block
extern TTrataErro *ObjTrataErro;

// "Tratamento de erros": the error window, one per message
class TFormErro : public QDialog
{
public:
    explicit TFormErro(QWidget *parent = nullptr);
    QLabel *lblAlerta;
    QPlainTextEdit *Memo1;
    QStatusBar *SB_STATUS;
};
#pragma GCC visibility pop
