// Inside the component: a web-service call as NFeUtil::chamar makes it, for
// the files that implement its operations (the NF-e's, the MDF-e's). Not for
// the component's callers.
#pragma once
#pragma GCC visibility push(default)

#include "edocs/component/certificates.h"
#include "edocs/component/nfe_util.h"
#include "edocs/component/xml_tools.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct NFeUtil::Certificado : certnfe::CertificadoA1 {
};

struct NFeUtil::Chamada {
    Chamada(const QString &ws_, int modelo_, int ambiente_, const char *servico_, const char *metodo_,
            std::shared_ptr<const Certificado> certificado_)
        : ws(ws_), modelo(modelo_), ambiente(ambiente_ == 1 ? 1 : 2), servico(QLatin1String(servico_)),
          metodo(QLatin1String(metodo_)), certificado(std::move(certificado_))
    {
    }
    QString ws;
    int modelo;
    int ambiente;
    QString servico; // the WSDL's name
    QString metodo;
    std::shared_ptr<const Certificado> certificado;
    QByteArray mensagem; // the message, without declaration
    bool envolver = false; // the message goes inside <metodo><nfeDadosMsg>
    // the document family of the WSDL's namespace and of its data element
    // (http://www.portalfiscal.inf.br/<documento>/wsdl/..., <documento>DadosMsg)
    QByteArray documento = "nfe";
    xmlnfe::Doc resposta;
    xmlNode *retorno = nullptr;
};

namespace nfeinterno {
// an event time as the layouts want it (yyyy-mm-ddThh:mm:ss±hh:mm); a time
// typed as dd/mm/yyyy hh:mm[:ss], or none, takes the state's offset
QString DataHoraEvento(const QString &informada, const QString &uf);
// the element serialised without declaration, its namespace declared on it
QByteArray Isolar(xmlNode *no);
} // namespace nfeinterno
#pragma GCC visibility pop
