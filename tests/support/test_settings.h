// The installation settings of one test process. The tests of a binary run
// side by side as separate processes in the same folder, so a test that
// writes a setting (the drive-C root, an address, a sealed password) into the
// program folder's INSTALACAO.CFG would change what a neighbour reads. The
// test main therefore copies the program folder's installation files into a
// temporary folder of the process and loads that one; a test that loads a
// folder of its own loads this one back when it ends.
#pragma once

#include <QString>
#include <QTemporaryDir>

class InstalacaoDoTeste
{
public:
    // copies INSTALACAO.CFG, INSTALACAO.KEY and SERVER.CFG of `origem` (those
    // that are there) and loads the copy; drive C is the copy's own "C"
    explicit InstalacaoDoTeste(const QString &origem);
    // loads back the settings that were current before
    ~InstalacaoDoTeste();
    QString pasta() const { return pasta_.path(); }
    InstalacaoDoTeste(const InstalacaoDoTeste &) = delete;
    InstalacaoDoTeste &operator=(const InstalacaoDoTeste &) = delete;

private:
    QTemporaryDir pasta_;
    QString anterior_, pastaAnterior_;
};

// the folder the test main made for this process
QString PastaInstalacaoDoTeste();
