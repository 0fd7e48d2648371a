// "Manifesto Eletronico" (TfrmSPEDMDFe): the manifest NumeroMDFe of the
// working company sent to the authority, its authorisation fetched, the
// manifest cancelled, the trip closed and the DAMDFE printed.
//
// The component is the house's (edocs/component/nfe_util.h) with the
// settings every electronic-document form uses (TfrmSPEDNFe::AjustesAtuais);
// the calls run off the interface thread behind a progress window. Every
// result goes into the manifest's row with a direct update, each in a
// transaction of its own, on the row's company and number:
//  - send: the document assembled (an assembly error stops it: nothing is
//    sent), signed, checked against the layout and sent; 103 stores the
//    signed document and the receipt, then the receipt just returned is
//    queried after the pause; a manifest already sent whose result is not
//    stored yet (103, 105) is queried, not sent again;
//  - query: 100 stores the authorised document (mdfeProc) and its protocol
//    and writes it into the XML folder as <key>-procMDFe.xml; 301/302 store
//    the denial;
//  - cancel: asked first, with a justification of 15 characters or more;
//    135 stores STATUS 101, the event (procEventoMDFe) and its protocol;
//  - close: asked first; the place is the last unloading city, the date
//    today; 135 stores ENCERRADO "S", the event, its protocol and date.
// "Consultar" and "Inutilizar" are shown disabled.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <functional>
#include <memory>

class NFeUtil;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmSPEDMDFe : public Form
{
    Q_OBJECT
public:
    explicit TfrmSPEDMDFe(QWidget *parent = nullptr);
    ~TfrmSPEDMDFe() override;

    QPlainTextEdit *mXML = nullptr;
    QPlainTextEdit *mAssinado = nullptr;
    QPlainTextEdit *mErro = nullptr;
    QPushButton *cmdEnviar = nullptr;
    QPushButton *cmdDANFE = nullptr;
    QPushButton *cmdConsultar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *cmdInutilizar = nullptr;
    QPushButton *cmdEncerrar = nullptr;
    QPushButton *cmdSair = nullptr;
    QLabel *StatusBar1 = nullptr;

    // the document assembled and shown in mXML; false (told in mErro) when it cannot be
    bool GerarXML();
    void cmdEnviarClick();
    void BuscaMDFe(const QString &recibo);
    void cmdCancelarClick();
    void cmdEncerrarClick();
    void cmdDANFEClick();

    // the pause between the send and the receipt query (3000 ms)
    static void DefinirPausaConsulta(int ms);
    // how the DAMDFE PDF is shown (default: the system's viewer)
    using Visualizador = std::function<void(const QString &caminho)>;
    static void DefinirVisualizador(Visualizador v);

protected:
    void FormShow() override;

private:
    struct Manifesto;
    Manifesto ler() const;
    NFeUtil &util();
    void log(const QString &linha);
    void lerAjustes();

    QString ws_, certificado_, versao_;
    int ambiente_ = 2;
    std::unique_ptr<NFeUtil> util_;
};

void RegistrarFormularioTransmissaoMDFe();
#pragma GCC visibility pop
