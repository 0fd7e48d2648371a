// "Sincronismo" (TfrmTabela_RFB): downloads the official tax tables from
// the tax-table FTP server into the import folder beside the program and
// imports 15 of them (tax_table_download.h, tax_table_import.h). The
// import runs on whatever the folder holds, also when the server cannot be
// reached; a download that could not be made (a refused login, no server,
// a server that went away or stopped answering, a cancel) ends with one
// message that says so instead of "Concluído !". While a run is under way
// "&Finalizar" cancels it (the download at once, the import with nothing
// written).
#pragma once
#pragma GCC visibility push(default)

#include "core/net/ftp_client.h"
#include "core/ui/form.h"

class Connection;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TfrmTabela_RFB : public Form
{
    Q_OBJECT
public:
    // on the main data module's connection unless one is given
    explicit TfrmTabela_RFB(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QPlainTextEdit *mMSG;      // the run's stages
    QPlainTextEdit *mDownload; // one line per file downloaded and per table imported
    QPushButton *cmdOK;        // "&Iniciar Atualização"
    QPushButton *cmdFechar;    // "&Finalizar"
    QStatusBar *sb;

    void cmdOKClick();
    // the import folder exists or was created (after asking)
    bool CriarPasta();
    // the folder the files go to and are imported from
    QString PastaImportacao() const;

protected:
    // not while a run is under way (the form repaints during it)
    bool FormCloseQuery() override;

private:
    void mensagem(const QString &texto);
    void status(const QString &texto);

    Connection &conexao_;
    FtpClient IdFTP;
    bool executando_ = false;
    bool cancelar_ = false;
};
#pragma GCC visibility pop
