object O0: TPanel
  object O1: TPanel
    object O2: TPanel
      object O3: TPanel
        object O4: TPanel
          object O5: TPanel
            object O6: TPanel
              object O7: TPanel
                object O8: TPanel
                  object O9: TPanel
                    object O10: TPanel
                      object O11: TPanel
                        object O12: TPanel
                          object O13: TPanel
                            object O14: TPanel
                              object O15: TPanel
                                object O16: TPanel
                                  object O17: TPanel
                                    object O18: TPanel
                                      object O19: TPanel
                                        object O20: TPanel
                                          object O21: TPanel
                                            object O22: TPanel
                                              object O23: TPanel
                                                object O24: TPanel
                                                  object O25: TPanel
                                                    object O26: TPanel
                                                      object O27: TPanel
                                                        object O28: TPanel
                                                          object O29: TPanel
                                                            object O30: TPanel
                                                              object O31: TPanel
                                                                object O32: TPanel
                                                                  object O33: TPanel
                                                                    object O34: TPanel
                                                                      object O35: TPanel
                                                                        object O36: TPanel
                                                                          object O37: TPanel
                                                                            object O38: TPanel
                                                                              object O39: TPanel
                                                                                object O40: TPanel
                                                                                  object O41: TPanel
                                                                                    object O42: TPanel
                                                                                      object O43: TPanel
                                                                                        object O44: TPanel
                                                                                          object O45: TPanel
                                                                                            object O46: TPanel
                                                                                              object O47: TPanel
                                                                                                object O48: TPanel
                                                                                                  object O49: TPanel
                                                                                                    object O50: TPanel
                                                                                                      object O51: TPanel
                                                                                                        object O52: TPanel
                                                                                                          object O53: TPanel
                                                                                                            object O54: TPanel
                                                                                                              object O55: TPanel
                                                                                                                object O56: TPanel
                                                                                                                  object O57: TPanel
                                                                                                                    object O58: TPanel
                                                                                                                      object O59: TPanel
                                                                                                                        object O60: TPanel
                                                                                                                          object O61: TPanel
                                                                                                                            object O62: TPanel
                                                                                                                              object O63: TPanel
                                                                                                                                object O64: TPanel
                                                                                                                                  object O65: TPanel
                                                                                                                                    object O66: TPanel
                                                                                                                                      object O67: TPanel
                                                                                                                                        object O68: TPanel
                                                                                                                                          object O69: TPanel
                                                                                                                                          end
                                                                                                                                        end
                                                                                                                                      end
                                                                                                                                    end
                                                                                                                                  end
                                                                                                                                end
                                                                                                                              end
                                                                                                                            end
                                                                                                                          end
                                                                                                                        end
                                                                                                                      end
                                                                                                                    end
                                                                                                                  end
                                                                                                                end
                                                                                                              end
                                                                                                            end
                                                                                                          end
                                                                                                        end
                                                                                                      end
                                                                                                    end
                                                                                                  end
                                                                                                end
                                                                                              end
                                                                                            end
                                                                                          end
                                                                                        end
                                                                                      end
                                                                                    end
                                                                                  end
                                                                                end
                                                                              end
                                                                            end
                                                                          end
                                                                        end
                                                                      end
                                                                    end
                                                                  end
                                                                end
                                                              end
                                                            end
                                                          end
                                                        end
                                                      end
                                                    end
                                                  end
                                                end
                                              end
                                            end
                                          end
                                        end
                                      end
                                    end
                                  end
                                end
                              end
                            end
                          end
                        end
                      end
                    end
                  end
                end
              end
            end
          end
        end
      end
    end
  end
end
